#pragma once
// The named physics layers and sorting layers of the game, as the settings
// content lists them. Physics layers are numbered 0..31 for layer masks;
// sorting layers draw in list order (index 0 at the back).
#include <string>
#include <vector>

class Layers {
 public:
  static void SetPhysicsLayers(std::vector<std::string> names);
  static void SetSortingLayers(std::vector<std::string> names);

  // -1 when there is no such layer.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // The mask with the named layers' bits set; unknown names add nothing.
  static int GetMask(const std::vector<std::string>& names);

  // Draw position of a sorting layer; unknown names count as "Default" (0).
  static int SortingLayerIndex(const std::string& name);

  static void Reset();

 private:
  static inline std::vector<std::string> physicsLayers_{"Default"};
  static inline std::vector<std::string> sortingLayers_{"Default"};
};
