#pragma once
// How the room catalogue names things: a row's key, the object it makes, the
// form an object takes once placed, and where the room's templates live.
#include <string>

class CatalogueNames {
 public:
  // The object a row makes: its key up to a "*" ("Cup*2" makes "Cup").
  static std::string ObjectName(const std::string& key);
  // The name an object bears once it is in its place: "Cup2_A" becomes "Cup2_B".
  static std::string PlacedForm(const std::string& name);
  // The room's anchor group in the Room scene: "Room3".
  static std::string RoomGroup(int room);
  // The template of one of the room's objects: "Items/Room3/Cup2_A".
  static std::string TemplatePath(int room, const std::string& name);
  // The file that holds the room's templates: "Items/Room3.json".
  static std::string CollectionFile(int room);
};
