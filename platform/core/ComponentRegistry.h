/*
 * Turns a block in a class's own .cpp into a description of that class that can be looked up at
 * run time by name or C++ type. The macro defines a static registrar, whose constructor makes the
 * ComponentType, hands it to the registry and lets the block fill it in through a builder. The
 * builder wraps member pointers in lambdas that take a plain Component&. Those lambdas downcast
 * with no check, so an entry must only be used on a component of the class it was registered for,
 * or one derived from it.
 */
#pragma once
// All component classes by type name. Each class registers itself from its
// own .cpp file:
//
//   TIDY_REGISTER_COMPONENT(Door, t) {
//     t.Field("speed", &Door::speed);
//     t.Operation("btnOpenClick", &Door::btnOpenClick);
//     t.Routine("Open", &Door::Open);
//   }
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentType.h"

class Component;

class ComponentRegistry {
 public:
  static ComponentType& Add(std::unique_ptr<ComponentType> type);
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<const ComponentType*> All();
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  template <class B>
  ComponentTypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.SetBase(typeid(B));
    return *this;
  }

  template <class F>
  ComponentTypeBuilder& Field(const std::string& name, F T::*member) {
    type_.AddField({name,
                    [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                      return FieldTraits<F>::Bind(static_cast<T&>(c).*member, j, ctx);
                    },
                    [member](const Component& c) { return FieldTraits<F>::ToJson(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A field behind a getter and setter, for values whose change has effects.
  template <class F, class G, class S>
  ComponentTypeBuilder& Property(const std::string& name, G getter, S setter) {
    type_.AddField({name,
                    [getter, setter](Component& c, const nlohmann::json& j, FieldContext& ctx) -> FieldError {
                      // Binding works on a local value, and the setter runs only once Bind has
                      // succeeded, so a failed bind sets off none of the setter's effects.
                      F value = (static_cast<T&>(c).*getter)();
                      if (auto e = FieldTraits<F>::Bind(value, j, ctx)) return e;
                      (static_cast<T&>(c).*setter)(value);
                      return {};
                    },
                    [getter](const Component& c) { return FieldTraits<F>::ToJson((static_cast<const T&>(c).*getter)()); }});
    return *this;
  }

  // C is deduced apart from T because a pointer to an inherited method has the type of the base
  // class that declares it.
  template <class C>
  ComponentTypeBuilder& Operation(const std::string& name, void (C::*method)()) {
    type_.AddOperation({name, false, [method](Component& c, const Variant&) {
                          (static_cast<T&>(c).*method)();
                          return true;
                        }});
    return *this;
  }

  template <class C, class A>
  ComponentTypeBuilder& Operation(const std::string& name, void (C::*method)(A)) {
    using Arg = std::decay_t<A>;
    type_.AddOperation({name, true, [method](Component& c, const Variant& v) {
                          // A const std::string& parameter decays to std::string, which is the
                          // type asked of the Variant; arg then keeps the converted value alive
                          // during the call.
                          auto arg = v.As<Arg>();
                          if (!arg) return false;
                          (static_cast<T&>(c).*method)(*arg);
                          return true;
                        }});
    return *this;
  }

  template <class C>
  ComponentTypeBuilder& Routine(const std::string& name, TimedRoutine (C::*method)()) {
    type_.AddRoutine({name, false, [method](Component& c, const Variant&) { return (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  template <class C, class A>
  ComponentTypeBuilder& Routine(const std::string& name, TimedRoutine (C::*method)(A)) {
    using Arg = std::decay_t<A>;
    type_.AddRoutine({name, true, [method](Component& c, const Variant& v) {
                        auto arg = v.As<Arg>();
                        // There is no bool to report a failed conversion here: the method is not
                        // called and the caller gets a default-made routine.
                        if (!arg) return TimedRoutine();
                        return (static_cast<T&>(c).*method)(*arg);
                      }});
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class T>
struct ComponentRegistrar {
  template <class Describe>
  ComponentRegistrar(const char* name, Describe describe) {
    PlainFunction<std::unique_ptr<Component>()> factory;
    // For an abstract class, or one without a default constructor, the factory stays empty: the
    // type can still be found and serve as a base, but Create() gives null.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      factory = [] { return std::make_unique<T>(); };
    auto type = std::make_unique<ComponentType>(name, typeid(T), std::move(factory));
    // Only classes that override the per-frame calls join the per-frame lists.
    type->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    // The member pointer keeps Component's type only while no class below it declares LateUpdate,
    // so an override inherited from a class in between sets the flag too.
    type->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    // The move empties type, so both flags must be set before it.
    ComponentTypeBuilder<T> builder(ComponentRegistry::Add(std::move(type)));
    describe(builder);
  }
};

// For (Door, t) this declares RegisterDoor, defines kRegistrarDoor under the name "Door", and ends
// on the function's header, so the braces that follow become its body.
#define TIDY_REGISTER_COMPONENT(Class, builder)                                                   \
  static void Register##Class(ComponentTypeBuilder<Class>& builder);                               \
  static const ComponentRegistrar<Class> kRegistrar##Class(#Class, [](ComponentTypeBuilder<Class>& b) { \
    Register##Class(b);                                                                             \
  });                                                                                               \
  static void Register##Class([[maybe_unused]] ComponentTypeBuilder<Class>& builder)
