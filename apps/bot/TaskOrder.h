#pragma once
// The order in which the bot takes a room's tasks: drawn at random, so that
// different seeds play a room in different orders, but always with every
// container after the things that go into it (a drawer taken away first
// would leave its socks with nowhere to go).
#include <random>
#include <string>
#include <vector>

class ItemTable;

class TaskOrder {
 public:
  // The rows' keys, each once.
  static std::vector<std::string> Draw(const ItemTable& rows, std::mt19937_64& random);
};
