#pragma once
// Pictures for a person to review the game by: the splash, home and map
// screens, every popup and advert card, the tutorial's hand, and every room as
// it starts and as the bot leaves it just before its last task, each written
// to a PNG and all of them to a contact sheet. It plays one boot of the game
// from the splash screen, reaching each picture the way a player would where
// it can (taps through the input driver, the bot's touches), and through the
// game's own operations where a player would need luck or patience.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/desktop/ContactSheet.h"
#include "platform/input/InputDriver.h"

class DesktopGame;

class ReviewShots {
 public:
  struct Parts {
    bool screens = true;  // splash, home, map, the popups, the advert cards, the tutorial's hand
    bool rooms = true;    // the rooms before and after, at the phone's size and at 4:3
  };
  // The phone in landscape, and the 4:3 screen the rooms are seen on too.
  static constexpr int kPhoneWidth = 1688, kPhoneHeight = 780;
  static constexpr int kSquareWidth = 1024, kSquareHeight = 768;
  static constexpr const char* kSheetName = "contact-sheet.png";

  ReviewShots(DesktopGame& game, std::filesystem::path folder, Parts parts);
  ~ReviewShots();

  // The process exit status: 0 when every picture was made and written.
  int Run();

 private:
  void ShootScreens();
  void ShootHome();
  void ShootMap();
  void ShootRoomPopups();
  void ShootRooms(const std::string& suffix);
  // The bot's frames; the first one after a room's start pause is kept as its picture before.
  void StepPlaying(const std::string& suffix);

  // Opened and closed with taps on buttons, the picture taken in between.
  void ShootPopUp(const std::string& name, const std::string& openButton, const std::string& closeButton);
  void Seconds(double seconds);
  // Steps until the scene is loaded; false (noted) after a few seconds without it.
  bool AwaitScene(const std::string& scene);
  void EnterRoom(int room);
  bool Tap(const std::string& objectPath);
  void Shot(const std::string& name);
  void Missed(const std::string& name, const std::string& why);
  // The game's info lines would bury its warnings and errors, which are kept
  // (each text once) and listed at the end.
  void KeepWarnings();

  DesktopGame& game_;
  std::filesystem::path folder_;
  Parts parts_;
  InputDriver input_;
  ContactSheet sheet_;
  std::vector<std::string> written_;
  std::vector<std::string> problems_;
  std::uint64_t logRead_ = 0;
  std::vector<std::string> warnings_;
  int beforePictureDue_ = 0;  // the room whose picture before is still to be taken, 0 for none
};
