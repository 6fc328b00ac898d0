/*
 * Builds the catalogue's object names and template paths from row keys and room numbers.
 */
#include "game/content/CatalogueNames.h"

#include "platform/core/Strings.h"

// Without a "*", find gives npos and substr keeps the whole key.
std::string CatalogueNames::ObjectName(const std::string& key) { return key.substr(0, key.find('*')); }

std::string CatalogueNames::PlacedForm(const std::string& name) { return Strings::ReplaceAll(name, "_A", "_B"); }

std::string CatalogueNames::RoomGroup(int room) { return "Room" + std::to_string(room); }

std::string CatalogueNames::TemplatePath(int room, const std::string& name) {
  return "Items/" + RoomGroup(room) + "/" + name;
}

std::string CatalogueNames::CollectionFile(int room) { return "Items/" + RoomGroup(room) + ".json"; }
