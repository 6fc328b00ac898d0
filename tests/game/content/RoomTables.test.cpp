/*
 * Checks the item tables of the eight rooms against expected data kept here as text and against
 * structural rules that the rows must obey among themselves. Before each test the fixture loads
 * the rooms in turn and keeps a pointer to each table, and the tests read the tables through it.
 * Expected rows come from a prose listing read with regular expressions and from pipe-separated
 * tables that ParseTable turns into ItemData records, so a blank cell and a default field compare
 * equal. The remaining tests need no printed row: they recount actions, match containers with
 * contents, pair alternative anchors and check numbering and value ranges.
 */
#include "game/content/RoomTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/content/ItemsData.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ItemData and outside the unnamed namespace below. Without it a failed record comparison would
// not show the fields by name. The enums are cast to int to be printable.
void PrintTo(const ItemData& d, std::ostream* os) {
  *os << "{action " << static_cast<int>(d.ACTION) << ", scale " << d.SCALE.x << "," << d.SCALE.y
      << ", factor " << d.END_SCALE_FACTOR << ", end \"" << d.END_POS_ANCHOR << "\", start \""
      << d.START_POS_ANCHORS << "\", rot " << d.START_ROT << ", end rot " << d.END_ROT << ", tool "
      << static_cast<int>(d.TOOL) << ", holder \"" << d.ITEM_HOLDER << "\" "
      << (d.DESTROY_WITH_I_H ? "destroyed with it" : "kept") << ", list \"" << d.ITEMS_LIST
      << "\", alternatives \"" << d.END_POS_ANCHOR2 << "\" \"" << d.PREFAB2 << "\"}";
}

namespace {
using enum ItemActionType;

// The rooms' rows as the level design lists them, in order.
constexpr const char* kRowLists = R"list(
Room 1, 24 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Stain*1" (clean sponge),
"Stain*2" (clean sponge), "Dirt*1" (clean brush), "Dirt*2" (clean brush),
"Pillow_A" (moveAndChangeSprite), "Knob_A" (moveAndChangeSprite), "Blanket_A" (changeSprite),
"LampShade_A" (changeSprite), "Drawer" (eraseSprite), "Candle" (move), "Sweater" (move),
"Benkica" (move), "Sock2" (move), "Sock1" (move), "Shorts" (move), "Picture1" (rotate),
"Picture2" (rotate), "Picture3" (rotate), "Rocket" (move), "PalmTree" (move), "BabyMonitor" (move),
"PictureFrame" (move).
Room 2, 27 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Stain*1" (clean sponge),
"Stain*2" (clean sponge), "Dirt*1" (clean brush), "Dirt*2" (clean brush), "Door" (eraseSprite),
"HairCurlers" (move), "HairBrushRound" (move), "HairGel" (move), "HairDryer" (move),
"HairBrushFlat" (move), "DoorWashingMachine_A" (changeSprite), "Shorts" (move), "Sweater" (move),
"Benkica" (move), "Sock1" (move), "Sock2" (move), "Apple1" (move), "Apple2" (move),
"ShampooPurple" (move), "Sponge" (move), "SoapBotle" (move), "Towel_A" (moveAndChangeSprite),
"HeartBottle_A" (moveAndChangeSprite), "ToothBrush_A" (moveAndChangeSprite),
"ToothPaste_A" (moveAndChangeSprite).
Room 3, 30 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Dirt*1" (clean brush),
"Dirt*2" (clean brush), "Stain*1" (clean sponge), "Stain*2" (clean sponge),
"Stain*3" (clean sponge), "AppleBad*1" (dispose), "AppleBad*2" (dispose),
"CrumpledPaper*1" (dispose), "CrumpledPaper*2" (dispose), "BrokenPlate" (dispose),
"BananaBad" (dispose), "Cup" (move), "Cactus*1" (move), "Cactus*2" (move), "Vinegar" (move),
"Bread" (move), "Door_A" (changeSprite), "BreadBoxLid_A" (changeSprite),
"Cup2_A" (moveAndChangeSprite), "Plate_A" (moveAndChangeSprite), "Salt_A" (moveAndChangeSprite),
"Heart_A" (moveAndChangeSprite), "CuttingBoard_A" (moveAndChangeSprite),
"Fork_A" (moveAndChangeSprite), "Spoon_A" (moveAndChangeSprite), "Knife_A" (moveAndChangeSprite),
"Glowe_A" (moveAndChangeSprite), "TeaTowel_A" (moveAndChangeSprite).
Room 4, 35 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Stain*1" (clean sponge),
"Stain*2" (clean sponge), "Dirt*1" (clean brush), "Dirt*2" (clean brush), "Picture1" (rotate),
"Picture2" (rotate), "Lamp1" (rotate), "Lamp3" (rotate), "Chandelier" (rotate), "Crown" (rotate),
"VaseAndFlowers" (rotate), "Blanket_A" (moveAndChangeSprite), "BookBlue_A" (moveAndChangeSprite),
"BookPink_A" (moveAndChangeSprite), "Doily_A" (moveAndChangeSprite),
"Flowers_A" (moveAndChangeSprite), "WheelScrew_A" (moveAndChangeSprite),
"Cushion_A" (moveAndChangeSprite), "Curtain_A" (changeSprite), "Cactus*1" (move), "Cactus*2" (move),
"CandleBlue" (move), "CandleWhite" (move), "TeddyBear" (move), "CoffeeCup*1" (move),
"CoffeeCup*2" (move), "Kitty" (move), "AppleBad*1" (dispose), "AppleBad*2" (dispose),
"Paper" (dispose), "CrumpledPaper1*1" (dispose), "CrumpledPaper1*2" (dispose),
"BananaBad" (dispose).
Room 5, 35 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Cobweb*3" (clean duster),
"Stain*1" (clean sponge), "Stain*2" (clean sponge), "Stain*3" (clean sponge),
"Dirt*1" (clean brush), "Dirt*2" (clean brush), "Dirt*3" (clean brush),
"Scissors_A" (moveAndChangeSprite), "Pen_A" (moveAndChangeSprite), "Pencil_A" (moveAndChangeSprite),
"PinkBook_A" (moveAndChangeSprite), "GreenBook_A" (moveAndChangeSprite),
"BlueBook_A" (moveAndChangeSprite), "BrownBook_A" (moveAndChangeSprite),
"LampSpring_A" (changeSprite), "Vase_A" (changeSprite), "Box" (move), "Quill" (move),
"PinkCandle" (move), "PalmTree" (move), "BlueCandle" (move), "CoffeeCup" (move), "Paper" (dispose),
"BrokenPlate" (dispose), "CrumpledPaper1*1" (dispose), "CrumpledPaper1*2" (dispose),
"Apple" (dispose), "Banana" (dispose), "Painting3" (rotate), "Painting2" (rotate),
"Chandelier" (rotate), "Clock" (rotate), "Curtain" (eraseSprite).
Room 6, 39 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Cobweb*3" (clean duster),
"Stain*1" (clean sponge), "Stain*2" (clean sponge), "Dirt*1" (clean brush), "Dirt*2" (clean brush),
"Apple*1" (dispose), "Apple*2" (dispose), "Banana" (dispose), "CrumpledPaper*1" (dispose),
"CrumpledPaper*2" (dispose), "BrokenPlate" (dispose), "Poster" (rotate), "MushrumShade" (rotate),
"O" (rotate), "Note" (rotate), "Painting" (rotate), "TeaPot" (move), "LavaLamp" (move),
"FlowerPot1" (move), "FlowerPot2" (move), "Lego1" (move), "Lego2" (move), "Puppy" (move),
"Kitty" (move), "TeddyBear" (move), "TeaCup1" (move), "TeaCup2" (move), "LetterBricks" (move),
"Ball" (move), "RubberDucky" (move), "Airplane" (move), "Car" (move), "Elephant" (move),
"Octopuss" (move), "ToyChestLid_A" (changeSprite), "Book_A" (moveAndChangeSprite),
"Book2_A" (moveAndChangeSprite).
Room 7, 38 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Cobweb*3" (clean duster),
"Stain*1" (clean sponge), "Stain*2" (clean sponge), "Stain*3" (clean sponge),
"Dirt*1" (clean brush), "Dirt*2" (clean brush), "Dirt*3" (clean brush), "Drawer" (eraseSprite),
"Picture1" (rotate), "Picture2" (rotate), "Picture3" (rotate), "BrokenPlate" (dispose),
"CrumpledPaper*1" (dispose), "CrumpledPaper*2" (dispose), "CrumpledPaper*3" (dispose),
"AppleBad*1" (dispose), "AppleBad*2" (dispose), "BananaBad" (dispose), "Shoes1" (move),
"Shoe2" (move), "Shoe3" (move), "Shoe4" (move), "Shoe5" (move), "Stool_A" (changeSprite),
"Vase_A" (changeSprite), "Knob_A" (moveAndChangeSprite), "Vest_A" (moveAndChangeSprite),
"Sweater_A" (moveAndChangeSprite), "Benka_A" (moveAndChangeSprite),
"Jacket_A" (moveAndChangeSprite), "Shirt_A" (moveAndChangeSprite), "Shorts" (move), "Sock1" (move),
"Sock2" (move), "Sock3" (move), "Sock4" (move).
Room 8, 39 rows: "Cobweb*1" (clean duster), "Cobweb*2" (clean duster), "Cobweb*3" (clean duster),
"Stain*1" (clean sponge), "Stain*2" (clean sponge), "Stain*3" (clean sponge),
"Dirt*1" (clean brush), "Dirt*2" (clean brush), "Dirt*3" (clean brush), "Drawer" (eraseSprite),
"Door_A" (changeSprite), "Perfume_A" (changeSprite), "Poster_A" (changeSprite),
"GreenBook_A" (moveAndChangeSprite), "PinkBook_A" (moveAndChangeSprite),
"Shoe_A" (moveAndChangeSprite), "Brush_A" (moveAndChangeSprite), "Flower_A" (moveAndChangeSprite),
"EyeShadow_A" (moveAndChangeSprite), "Brush2_A" (moveAndChangeSprite), "Chandelier" (rotate),
"Lamp" (rotate), "Picture1" (rotate), "Picture2" (rotate), "CandlePink" (move),
"CandleWhite" (move), "Powder" (move), "Perfume2" (move), "HairBrushRound" (move),
"HairBrushFlat" (move), "HairDryer" (move), "HairCurlers" (move), "HairStraightener" (move),
"Wig1" (move), "Wig2" (move), "Comb" (move), "Bracelete" (move), "Necklace" (move), "Tiara" (move).
)list";

// Rows given in full; a blank cell is the record's default.
constexpr const char* kOneOfEachKind = R"table(
| Room | Key | `ACTION` | `START_POS_ANCHORS` | `END_POS_ANCHOR` | `SCALE` | `END_SCALE_FACTOR` | `START_ROT` | `END_ROT` | `TOOL` |
|---|---|---|---|---|---|---|---|---|---|
| 1 | "Cobweb*1" | `clean` | "A1;A3" |  | 40, 40 |  | -45 |  | `duster` |
| 1 | "Stain*1" | `clean` | "A4;A5" |  | 35, 35 |  | -170 |  | `sponge` |
| 1 | "Dirt*1" | `clean` | "A7;A9" |  | 40, 30 |  |  |  | `brush` |
| 1 | "PalmTree" | `move` | "A10" | "E6" |  |  |  |  |  |
| 1 | "Rocket" | `move` | "A29;A36" | "E12" | 35, 35 |  | 90 | 90 |  |
| 1 | "Pillow_A" | `moveAndChangeSprite` | "A18;A34" | "E2" | 35, 34 |  |  | 0.01 |  |
| 1 | "Blanket_A" | `changeSprite` | "A23" | "E7" | 42, 40 |  |  | 0.01 |  |
| 1 | "LampShade_A" | `changeSprite` | "A25" | "E9" | 35, 35 |  |  | -90 |  |
| 3 | "AppleBad*1" | `dispose` | "A7" |  | 42, 42 |  |  |  |  |
| 5 | "Curtain" | `eraseSprite` | "A40" |  | 110, 110 |  |  |  |  |
| 5 | "Scissors_A" | `moveAndChangeSprite` | "A5" | "E1" |  |  |  | 91 |  |
| 5 | "GreenBook_A" | `moveAndChangeSprite` | "A39" | "E13" | 55, 55 | 0.7 | -90 | 0.01 |  |
| 6 | "TeaPot" | `move` | "A21;A22" | "E1" | 35, 35 |  | 90 | 90 |  |
)table";

// Rows that hold other rows or are held by one. ITEMS_LIST and ITEM_HOLDER describe the same link
// from both ends, but in different spellings: in room 3 "Door_A" lists "Cup;Cup2_B;Plate_B", while
// the rows naming "Door_A" as holder are "Cup", "Cup2_A" and "Plate_A". Columns that are not
// printed, such as TOOL, are still compared, at their default.
constexpr const char* kContainers = R"table(
| Room | Key | `ACTION` | `START_POS_ANCHORS` | `END_POS_ANCHOR` | `SCALE` | `END_SCALE_FACTOR` | `START_ROT` | `END_ROT` | `ITEM_HOLDER` | `DESTROY_WITH_I_H` | `ITEMS_LIST` |
|---|---|---|---|---|---|---|---|---|---|---|---|
| 1 | "Drawer" | `eraseSprite` | "A11" |  | 37, 35 |  | 90 | 90 |  |  | "Benkica;Sweater;Sock2;Sock1;Shorts" |
| 1 | "Sweater" | `move` | "A17;A32" | "E1" | 35, 35 | 0.6 |  |  | "Drawer" | true |  |
| 1 | "Benkica" | `move` | "A20" | "E4" | 39, 39 | 0.7 |  |  | "Drawer" | true |  |
| 1 | "Sock2" | `move` | "A26;A35" | "E10" | 35, 35 | 0.7 |  |  | "Drawer" | true |  |
| 1 | "Sock1" | `move` | "A27;A28;A33" | "E11" |  | 0.7 |  |  | "Drawer" | true |  |
| 1 | "Shorts" | `move` | "A19;A31" | "E3" | 35, 35 | 0.7 |  |  | "Drawer" | true |  |
| 2 | "Door" | `eraseSprite` | "A10" |  | 36, 35 |  |  |  |  |  | "HairCurlers;HairBrushRound;HairGel;HairDryer;HairBrushFlat" |
| 2 | "HairCurlers" | `move` | "A22;A36" | "E12" | 36, 36 | 0.001 |  |  | "Door" | true |  |
| 2 | "HairBrushRound" | `move` | "A23;A35" | "E13" | 35, 35 | 0.001 |  |  | "Door" | true |  |
| 2 | "HairGel" | `move` | "A25" | "E15" | 36, 36 | 0.001 | 90 |  | "Door" | true |  |
| 2 | "HairDryer" | `move` | "A26;A37" | "E16" | 30, 30 | 0.001 |  |  | "Door" | true |  |
| 2 | "HairBrushFlat" | `move` | "A27" | "E17" | 36, 36 | 0.001 | 90 |  | "Door" | true |  |
| 2 | "DoorWashingMachine_A" | `changeSprite` | "A34" | "E11" | 40, 40 |  |  | 0 |  |  | "Shorts;Sweater;Benkica;Sock1;Sock2" |
| 2 | "Shorts" | `move` | "A11" | "E1" | 36, 36 | 0.701 |  |  | "DoorWashingMachine_A" |  |  |
| 2 | "Sweater" | `move` | "A12" | "E2" | 36, 36 | 0.701 |  |  | "DoorWashingMachine_A" |  |  |
| 2 | "Benkica" | `move` | "A13" | "E3" | 40, 40 | 0.701 |  |  | "DoorWashingMachine_A" |  |  |
| 2 | "Sock1" | `move` | "A14" | "E4" | 36, 36 | 0.701 |  |  | "DoorWashingMachine_A" |  |  |
| 2 | "Sock2" | `move` | "A15" | "E5" | 36, 36 | 0.701 |  |  | "DoorWashingMachine_A" |  |  |
| 3 | "Door_A" | `changeSprite` | "A19" | "E6" | 37, 36 |  | 90 | 0.01 |  |  | "Cup;Cup2_B;Plate_B" |
| 3 | "Cup" | `move` | "A13" | "E1" | 36, 36 |  |  |  | "Door_A" | true |  |
| 3 | "Cup2_A" | `moveAndChangeSprite` | "A21" | "E8" | 35, 35 |  | 90 | -1 | "Door_A" | true |  |
| 3 | "Plate_A" | `moveAndChangeSprite` | "A22" | "E9" | 35, 35 |  |  |  | "Door_A" | true |  |
| 3 | "BreadBoxLid_A" | `changeSprite` | "A20" | "E7" | 35, 35 |  |  |  |  |  | "Bread" |
| 3 | "Bread" | `move` | "A18" | "E5" | 42, 42 |  |  |  | "BreadBoxLid_A" | true |  |
| 6 | "ToyChestLid_A" | `changeSprite` | "A46" | "E19" | 35, 35 |  |  | 0.01 |  |  | "Ball;RubberDucky;Airplane;LetterBricks;Car;Elephant;Octopuss" |
| 6 | "LetterBricks" | `move` | "A34;A35" | "E10" |  | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "Ball" | `move` | "A40" | "E13" | 35, 35 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "RubberDucky" | `move` | "A41" | "E14" | 35, 35 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "Airplane" | `move` | "A42" | "E15" | 35, 35 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "Car" | `move` | "A43" | "E16" | 35, 35 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "Elephant" | `move` | "A44" | "E17" | 25, 25 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 6 | "Octopuss" | `move` | "A45" | "E18" | 25, 25 | 0.001 |  |  | "ToyChestLid_A" | true |  |
| 7 | "Drawer" | `eraseSprite` | "A10" |  | 35, 35 |  |  |  |  |  | "Shorts;Sock1;Sock2;Sock3;Sock4" |
| 7 | "Shorts" | `move` | "A38" | "E14" | 35, 35 | 0.001 |  |  | "Drawer" | true |  |
| 7 | "Sock1" | `move` | "A39" | "E15" | 35, 35 | 0.001 |  |  | "Drawer" | true |  |
| 7 | "Sock2" | `move` | "A40" | "E16" | 35, 35 | 0.001 |  |  | "Drawer" | true |  |
| 7 | "Sock3" | `move` | "A41" | "E17" | 35, 35 | 0.001 |  |  | "Drawer" | true |  |
| 7 | "Sock4" | `move` | "A42" | "E18" | 35, 35 | 0.001 |  |  | "Drawer" | true |  |
| 8 | "Drawer" | `eraseSprite` | "A10" |  | 55, 50 |  |  |  |  |  | "Bracelete;Necklace;Tiara" |
| 8 | "Bracelete" | `move` | "A37" | "E23" | 33, 33 | 0.45 |  |  | "Drawer" | true |  |
| 8 | "Necklace" | `move` | "A38" | "E24" | 33, 33 | 0.45 |  |  | "Drawer" | true |  |
| 8 | "Tiara" | `move` | "A39" | "E25" | 33, 33 | 0.45 |  |  | "Drawer" | true |  |
| 8 | "Door_A" | `changeSprite` | "A11" | "E1" |  |  |  | 0.01 |  |  | "Comb;Wig2;Wig1;HairStraightener;HairCurlers;HairDryer;HairBrushFlat;HairBrushRound;Powder" |
| 8 | "Powder" | `move` | "A27" | "E13" | 32, 32 | 0.8 |  |  | "Door_A" | true |  |
| 8 | "HairBrushRound" | `move` | "A29" | "E15" | 36, 36 | 0.7 |  |  | "Door_A" | true |  |
| 8 | "HairBrushFlat" | `move` | "A30" | "E16" | 36, 36 | 0.7 | 90 |  | "Door_A" | true |  |
| 8 | "HairDryer" | `move` | "A31" | "E17" | 28, 28 | 0.6 |  |  | "Door_A" | true |  |
| 8 | "HairCurlers" | `move` | "A32" | "E18" | 36, 36 | 0.7 |  |  | "Door_A" | true |  |
| 8 | "HairStraightener" | `move` | "A33" | "E19" | 30, 30 | 0.7 |  |  | "Door_A" | true |  |
| 8 | "Wig1" | `move` | "A34" | "E20" | 30, 30 | 0.8 |  |  | "Door_A" | true |  |
| 8 | "Wig2" | `move` | "A35" | "E21" | 30, 30 | 0.8 |  |  | "Door_A" | true |  |
| 8 | "Comb" | `move` | "A36" | "E22" | 33, 33 | 0.8 |  |  | "Door_A" | true |  |
)table";

// Rows whose end places can be swapped. Each END_POS_ANCHOR2 is the partner's END_POS_ANCHOR: in
// room 3 "Cactus*1" has E2 with E3 as alternative, and "Cactus*2" has them the other way round.
// PREFAB2 holds the partner's name without its "*" number.
constexpr const char* kInterchangeablePairs = R"table(
| Room | Key | `ACTION` | `START_POS_ANCHORS` | `END_POS_ANCHOR` | `SCALE` | `START_ROT` | `END_ROT` | `END_POS_ANCHOR2` | `PREFAB2` |
|---|---|---|---|---|---|---|---|---|---|
| 3 | "Cactus*1" | `move` | "A14" | "E2" | 36, 36 |  |  | "E3" | "Cactus" |
| 3 | "Cactus*2" | `move` | "A15" | "E3" | 36, 36 |  |  | "E2" | "Cactus" |
| 4 | "Cactus*1" | `move` | "A22" | "E9" |  |  |  | "E10" | "Cactus" |
| 4 | "Cactus*2" | `move` | "A23" | "E10" |  |  |  | "E9" | "Cactus" |
| 4 | "CoffeeCup*1" | `move` | "A27;A40" | "E14" |  |  |  | "E15" | "CoffeeCup" |
| 4 | "CoffeeCup*2" | `move` | "A28;A36" | "E15" |  |  |  | "E14" | "CoffeeCup" |
| 6 | "FlowerPot1" | `move` | "A24;A25" | "E3" | 35, 35 | -90 | -90 | "E4" | "FlowerPot2" |
| 6 | "FlowerPot2" | `move` | "A26;A27" | "E4" | 35, 35 | -90 | -90 | "E3" | "FlowerPot1" |
| 6 | "Lego1" | `move` | "A28" | "E5" | 35, 35 |  |  | "E6" | "Lego2" |
| 6 | "Lego2" | `move` | "A29;A30" | "E6" | 35, 35 |  |  | "E5" | "Lego1" |
| 6 | "TeaCup1" | `move` | "A36;A37" | "E11" | 35, 35 |  |  | "E12" | "TeaCup2" |
| 6 | "TeaCup2" | `move` | "A38;A39" | "E12" | 35, 35 |  |  | "E11" | "TeaCup1" |
)table";

// There is no ACTION column, so the full comparison holds only while rotate is the default ACTION
// of ItemData. A printed 0 is parsed and stored like any other number, so an END_ROT of 0 is a
// real value and not the same as a blank cell.
constexpr const char* kTurningObjects = R"table(
| Room | Key | `SCALE` | `START_POS_ANCHORS` | `START_ROT` | `END_ROT` |
|---|---|---|---|---|---|
| 1 | "Picture1" |  | "A15" | -25 | 0.01 |
| 1 | "Picture2" |  | "A16" | 15 | 0.01 |
| 1 | "Picture3" |  | "A14" | -15 | 0.01 |
| 4 | "Picture1" | 30, 32 | "A7" | 0 | 8 |
| 4 | "Picture2" | 30, 32 | "A8" | 0 | -8 |
| 4 | "Lamp1" | 36, 36 | "A9" | 0 | -33 |
| 4 | "Lamp3" | 36, 36 | "A10" | 0 | -20 |
| 4 | "Chandelier" | 36, 36 | "A11" | 5 | -2 |
| 4 | "Crown" | 36, 36 | "A12" | -15 | 10 |
| 4 | "VaseAndFlowers" | 30, 30 | "A13" | 0 | 11 |
| 5 | "Painting3" |  | "A25" | 0 | -8 |
| 5 | "Painting2" |  | "A26" | 0 | 6 |
| 5 | "Chandelier" |  | "A38" | 8 | 0 |
| 5 | "Clock" | 53, 53 | "A43" | 0 | -5 |
| 6 | "Poster" | 35, 35 | "A16" | -13 | 0.01 |
| 6 | "MushrumShade" | 35, 35 | "A17" | -20 | 0.01 |
| 6 | "O" | 35, 35 | "A18" | 70 | 0.01 |
| 6 | "Note" | 35, 35 | "A19" | 15 | 0.01 |
| 6 | "Painting" | 35, 35 | "A20" | 13 | 0.01 |
| 7 | "Picture1" | 35, 35 | "A11" | 15 | 0.01 |
| 7 | "Picture2" | 35, 35 | "A12" | -10 | 0.01 |
| 7 | "Picture3" | 35, 35 | "A13" | 20 | 0.01 |
| 8 | "Chandelier" | 40, 40 | "A21" | 5 | -2 |
| 8 | "Lamp" | 30, 30 | "A22" | 0 | 5 |
| 8 | "Picture1" | 25, 25 | "A23" | 0 | -9 |
| 8 | "Picture2" | 30, 30 | "A24" | -18 | -3 |
)table";

// Serves both for the expected figures and for the tallies made while counting. The initializers
// below are positional, so the order of the fields must match the order of the numbers.
struct RoomCounts {
  int room, rows, clean, duster, brush, sponge, move, moveAndChangeSprite, changeSprite, eraseSprite,
      rotate, dispose;
};
// In each line the seven action counts add up to rows, and the three tool counts add up to clean.
// Room 1: 6 + 10 + 2 + 2 + 1 + 3 + 0 = 24 rows, and 2 + 2 + 2 = 6 cleaning rows.
constexpr RoomCounts kCounts[] = {
    // room rows clean duster brush sponge move mACS cS erase rotate dispose
    {1, 24, 6, 2, 2, 2, 10, 2, 2, 1, 3, 0},
    {2, 27, 6, 2, 2, 2, 15, 4, 1, 1, 0, 0},
    {3, 30, 7, 2, 2, 3, 5, 10, 2, 0, 0, 6},
    {4, 35, 6, 2, 2, 2, 8, 7, 1, 0, 7, 6},
    {5, 35, 9, 3, 3, 3, 6, 7, 2, 1, 4, 6},
    {6, 39, 7, 3, 2, 2, 18, 2, 1, 0, 5, 6},
    {7, 38, 9, 3, 3, 3, 10, 6, 2, 1, 3, 7},
    {8, 39, 9, 3, 3, 3, 15, 7, 3, 1, 4, 0},
};
// Column sums of the lines above, for example 24 + 27 + 30 + 35 + 35 + 39 + 38 + 39 = 267 rows.
// The room number and the three tool counts stay 0 because the totals check leaves them out.
constexpr RoomCounts kAllRooms = {0, 267, 59, 0, 0, 0, 87, 45, 14, 5, 26, 31};

// Describes the anchors a room uses: the numbers from 1 to the last one, except those named as
// unused. Start and end anchors are numbered separately.
struct AnchorNumbering {
  int room, lastStart, lastEnd;
  std::set<int> unusedStart, unusedEnd;
};
// Room 1, for instance, uses A1 to A36 without A22 and E1 to E15 without E13. A new row with a new
// anchor needs the last number raised here, or its number taken out of the unused set.
const AnchorNumbering kAnchors[] = {
    {1, 36, 15, {22}, {13}}, {2, 37, 20, {33}, {}}, {3, 32, 17, {}, {}}, {4, 40, 16, {}, {}},
    {5, 48, 15, {32}, {}},   {6, 48, 21, {}, {}},   {7, 42, 18, {}, {}}, {8, 39, 25, {}, {}},
};

// Lookups go through at(), so a misspelt action in the expected text throws and fails the test
// instead of turning into some default action.
const std::map<std::string, ItemActionType> kActionNames = {
    {"rotate", rotate}, {"move", move}, {"moveAndChangeSprite", moveAndChangeSprite},
    {"dispose", dispose}, {"clean", clean}, {"changeSprite", changeSprite},
    {"eraseSprite", eraseSprite}, {"hide", hide}, {"none", none}};
// Holds just the cleaning tools. A listing entry without a tool word is not looked up here but
// gets ToolType::none directly.
const std::map<std::string, ToolType> kToolNames = {
    {"duster", ToolType::duster}, {"brush", ToolType::brush}, {"sponge", ToolType::sponge}};

// Strips spaces, backticks and double quotes from both ends and leaves those inside alone. A cell
// made up only of such characters becomes "", which ParseTable takes as blank.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" `\"");
  // Needed before the substr call, which throws when its start position is npos.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" `\"") - first + 1);
}

// Keeps empty entries, so a stray ";" shows up as one.
std::vector<std::string> Split(const std::string& list, char separator) {
  std::vector<std::string> out;
  std::string entry;
  std::istringstream in(list);
  while (std::getline(in, entry, separator)) out.push_back(entry);
  // getline reports no entry after a trailing separator, so it is added by hand: "E1;" gives "E1"
  // and "". An empty list gives no entries at all, which lets callers loop over optional fields
  // without a check.
  if (!list.empty() && list.back() == separator) out.push_back("");
  return out;
}

// Cuts a key at its "*" number, so "Cobweb*1" gives "Cobweb". Without a "*" find returns npos, and
// substr then yields the whole key.
std::string NameOf(const std::string& key) { return key.substr(0, key.find('*')); }

// Gives the spelling under which a container lists an item: "Cup2_A" becomes "Cup2_B", and "Cup"
// stays as it is. Every "_A" in the name is changed, not just one at the end.
std::string PlacedName(std::string name) {
  for (auto at = name.find("_A"); at != std::string::npos; at = name.find("_A", at + 2))
    name[at + 1] = 'B';
  return name;
}

// The record starts out with its defaults and ParseTable fills in only the printed cells, which is
// what gives blank cells and absent columns their meaning.
struct PrintedRow {
  int room = 0;
  std::string key;
  ItemData data;
};

// Reads one of the tables above. Cells are matched to fields through the header names, so the
// tables can differ in their choice and order of columns.
std::vector<PrintedRow> ParseTable(const char* text) {
  std::vector<PrintedRow> rows;
  std::vector<std::string> columns;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Skips the empty line that follows the opening of the raw string and the "|---" rule under
    // the header. Any line that does not begin with "|" is passed over without an error, which is
    // why the row total is checked later.
    if (line.rfind("|", 0) != 0 || line.rfind("|---", 0) == 0) continue;
    // Drops the outer pipes first, since they would otherwise produce extra empty cells at the
    // edges. This needs the closing "|" to be the last character of the line, with no spaces after
    // it.
    auto cells = Split(line.substr(1, line.size() - 2), '|');
    for (auto& cell : cells) cell = Trim(cell);
    // The first line that gets this far is the header, and each later one is a data row.
    if (columns.empty()) {
      columns = cells;
      continue;
    }
    PrintedRow row;
    ItemData& d = row.data;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& c = columns[i];
      // at() throws when a row has fewer cells than the header, so a dropped pipe at the end of a
      // row cannot pass as a blank cell.
      const std::string& v = cells.at(i);
      // Room and Key are read before the blank test because each row must have them; stoi throws
      // on an empty room. For the other columns a blank leaves the default untouched. SCALE is
      // read in two steps: for "40, 30" the first stof stops at the comma and gives 40, and the
      // second starts after it, skips the space and gives 30.
      if (c == "Room") row.room = std::stoi(v);
      else if (c == "Key") row.key = v;
      else if (v.empty()) continue;
      else if (c == "ACTION") d.ACTION = kActionNames.at(v);
      else if (c == "START_POS_ANCHORS") d.START_POS_ANCHORS = v;
      else if (c == "END_POS_ANCHOR") d.END_POS_ANCHOR = v;
      else if (c == "SCALE") d.SCALE = {std::stof(v), std::stof(v.substr(v.find(',') + 1))};
      else if (c == "END_SCALE_FACTOR") d.END_SCALE_FACTOR = std::stof(v);
      else if (c == "START_ROT") d.START_ROT = std::stoi(v);
      else if (c == "END_ROT") d.END_ROT = std::stof(v);
      else if (c == "TOOL") d.TOOL = kToolNames.at(v);
      else if (c == "ITEM_HOLDER") d.ITEM_HOLDER = v;
      else if (c == "DESTROY_WITH_I_H") d.DESTROY_WITH_I_H = v == "true";
      else if (c == "ITEMS_LIST") d.ITEMS_LIST = v;
      else if (c == "END_POS_ANCHOR2") d.END_POS_ANCHOR2 = v;
      else if (c == "PREFAB2") d.PREFAB2 = v;
      else ADD_FAILURE() << "unknown column " << c;
    }
    rows.push_back(row);
  }
  return rows;
}

// The room is part of the identity because keys recur across rooms: "Drawer" appears in rooms 1, 7
// and 8. As a set, the result ignores the order in which rows are printed.
std::set<std::pair<int, std::string>> KeysOf(const std::vector<PrintedRow>& rows) {
  std::set<std::pair<int, std::string>> keys;
  for (const auto& row : rows) keys.insert({row.room, row.key});
  return keys;
}

// Gives each test freshly loaded rooms, by number through Room or row by row through ForEachRow
// and KeysWhere.
class RoomTablesTest : public ::testing::Test {
 protected:
  // Init publishes its result in the shared ItemsData::ActiveRoom, so the pointer must be saved
  // before the next room is loaded. The tests also rely on the earlier tables staying alive while
  // later ones load. The log is cleared before loading so that lines found afterwards come from
  // the loading itself.
  void SetUp() override {
    Statics::ResetAll();
    Log::Clear();
    for (int room = 1; room <= 8; ++room) {
      ItemsData::Init(room);
      rooms_[room] = ItemsData::ActiveRoom;
    }
  }
  void TearDown() override { Statics::ResetAll(); }

  // Takes 1 to 8. Higher numbers make at() throw, but slot 0 is a null pointer, so 0 must not be
  // passed.
  const ItemTable& Room(int room) const { return *rooms_.at(room); }

  // Calls check(room, key, row) for every row of every room.
  template <class Check>
  void ForEachRow(Check check) const {
    for (int room = 1; room <= 8; ++room)
      for (const auto& [key, data] : Room(room)) check(room, key, data);
  }

  // Collects the room and key of the rows that pass the test, in the same form as KeysOf, so the
  // two can be compared directly. The parameter is a plain function pointer, so only lambdas
  // without captures fit.
  std::set<std::pair<int, std::string>> KeysWhere(bool (*test)(const ItemData&)) const {
    std::set<std::pair<int, std::string>> keys;
    ForEachRow([&](int room, const std::string& key, const ItemData& d) {
      if (test(d)) keys.insert({room, key});
    });
    return keys;
  }

 private:
  // Nine slots let the room number serve as the index; slot 0 stays null. The fixture does not own
  // the tables.
  std::array<const ItemTable*, 9> rooms_{};
};

// Turns the prose listing into a vector of key, action and tool for each room and compares it with
// the loaded table position by position, so a swapped pair of rows fails as well as a missing one.
TEST_F(RoomTablesTest, EachRoomHasTheListedRowsInOrder) {
  // Captures the room number, the stated row count and everything up to the next period. The class
  // [^.] also matches line breaks, so a room may span several lines, but a period inside a key
  // would cut its list short.
  const std::regex room(R"(Room (\d+), (\d+) rows:([^.]*)\.)");
  // Matches a quoted key, an action and an optional tool: "Cobweb*1" (clean duster) gives the
  // action clean and the tool duster. The custom raw string delimiter is required because the
  // pattern itself contains a parenthesis followed by a quote.
  const std::regex entry(R"re("([^"]+)" \((\w+)(?: (\w+))?\))re");
  int roomsSeen = 0;
  // The regex iterators keep positions inside the string they search, so the text needs a named
  // string that outlives the loop. The same goes for body below.
  const std::string lists = kRowLists;
  for (std::sregex_iterator r(lists.begin(), lists.end(), room), end; r != end; ++r, ++roomsSeen) {
    const int number = std::stoi((*r)[1]);
    const std::string body = (*r)[3];
    std::vector<std::tuple<std::string, ItemActionType, ToolType>> expected;
    for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e)
      expected.emplace_back((*e)[1], kActionNames.at((*e)[2]),
                            (*e)[3].matched ? kToolNames.at((*e)[3]) : ToolType::none);
    // Compares the entries found with the count stated in the listing, so an entry that the
    // pattern fails to match is noticed instead of dropping out of the expectation.
    ASSERT_EQ(expected.size(), std::stoul((*r)[2])) << "room " << number;
    // Has to abort on a mismatch, because the loop below indexes expected once for each row of the
    // table.
    ASSERT_EQ(Room(number).size(), expected.size()) << "room " << number;
    std::size_t i = 0;
    for (const auto& [key, data] : Room(number)) {
      // The index moves on here, so the row number in the message that follows counts from 1.
      const auto& [expectedKey, action, tool] = expected[i++];
      EXPECT_EQ(key, expectedKey) << "room " << number << " row " << i;
      EXPECT_EQ(data.ACTION, action) << "room " << number << " " << key;
      EXPECT_EQ(data.TOOL, tool) << "room " << number << " " << key;
    }
  }
  // Without this, a listing whose headings no longer match the pattern would skip the checks above
  // and still pass.
  EXPECT_EQ(roomsSeen, 8);
  // Loading the eight rooms must log nothing. The message is evaluated only when the expectation
  // fails, and then there is at least one line for front() to return.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}

// Recounts the rows from the loaded tables, independently of the printed listing, and compares the
// figures for each room and then the sums over all rooms.
TEST_F(RoomTablesTest, RowsPerRoomActionAndToolAddUp) {
  RoomCounts total{};
  for (const RoomCounts& want : kCounts) {
    RoomCounts got{};
    got.rows = static_cast<int>(Room(want.room).size());
    for (const auto& [key, d] : Room(want.room)) {
      // Each comparison yields 0 or 1, so adding it counts the matching rows.
      got.clean += d.ACTION == clean;
      got.duster += d.TOOL == ToolType::duster;
      got.brush += d.TOOL == ToolType::brush;
      got.sponge += d.TOOL == ToolType::sponge;
      got.move += d.ACTION == move;
      got.moveAndChangeSprite += d.ACTION == moveAndChangeSprite;
      got.changeSprite += d.ACTION == changeSprite;
      got.eraseSprite += d.ACTION == eraseSprite;
      got.rotate += d.ACTION == rotate;
      got.dispose += d.ACTION == dispose;
    }
    // Puts the figures in a fixed order so that one comparison covers them all and a failure
    // prints both lists. The room number is left out because it is never set in got.
    const auto fields = [](const RoomCounts& c) {
      return std::vector<int>{c.rows, c.clean, c.duster, c.brush, c.sponge, c.move,
                              c.moveAndChangeSprite, c.changeSprite, c.eraseSprite, c.rotate, c.dispose};
    };
    EXPECT_EQ(fields(got), fields(want)) << "room " << want.room;
    // Checks that the seven actions account for every row. A row with hide or none would raise
    // rows without raising any of the tallies.
    EXPECT_EQ(got.rows, got.clean + got.move + got.moveAndChangeSprite + got.changeSprite +
                            got.eraseSprite + got.rotate + got.dispose)
        << "room " << want.room;
    total.rows += got.rows;
    total.clean += got.clean;
    total.move += got.move;
    total.moveAndChangeSprite += got.moveAndChangeSprite;
    total.changeSprite += got.changeSprite;
    total.eraseSprite += got.eraseSprite;
    total.rotate += got.rotate;
    total.dispose += got.dispose;
  }
  // Only the action counts are summed over the rooms; the tools are compared room by room above.
  EXPECT_EQ(std::vector<int>({total.rows, total.clean, total.move, total.moveAndChangeSprite,
                              total.changeSprite, total.eraseSprite, total.rotate, total.dispose}),
            std::vector<int>({kAllRooms.rows, kAllRooms.clean, kAllRooms.move,
                              kAllRooms.moveAndChangeSprite, kAllRooms.changeSprite,
                              kAllRooms.eraseSprite, kAllRooms.rotate, kAllRooms.dispose}));
}

// Compares whole records, so a field that differs from its default in the game data but is blank
// or not printed here also counts as a mismatch.
TEST_F(RoomTablesTest, RowsGivenInFullMatchEveryField) {
  std::size_t compared = 0;
  for (const char* table : {kOneOfEachKind, kContainers, kInterchangeablePairs, kTurningObjects})
    for (const PrintedRow& want : ParseTable(table)) {
      const ItemData* got = Room(want.room).Find(want.key);
      // Stops the test before the pointer is dereferenced when a room has no row with that key.
      ASSERT_NE(got, nullptr) << "room " << want.room << " " << want.key;
      EXPECT_EQ(*got, want.data) << "room " << want.room << " " << want.key;
      ++compared;
    }
  // The four tables hold 13, 52, 12 and 26 rows, 103 in all. The total catches rows that
  // ParseTable skipped, which would otherwise just go uncompared.
  EXPECT_EQ(compared, 13u + 52u + 12u + 26u);
}

// Covers the opposite direction of the full comparison: no row outside the printed tables may be a
// container, a content, a swappable item or a rotating object. Adding such a row to a room
// therefore means printing it here too.
TEST_F(RoomTablesTest, ContainersPairsAndTurningObjectsAreExactlyThePrintedRows) {
  // The conditions are joined with "or", so a row with only one of these fields filled in is still
  // picked up and must be printed.
  EXPECT_EQ(KeysWhere([](const ItemData& d) {
              return !d.ITEMS_LIST.empty() || !d.ITEM_HOLDER.empty() || d.DESTROY_WITH_I_H;
            }),
            KeysOf(ParseTable(kContainers)));
  EXPECT_EQ(KeysWhere([](const ItemData& d) { return !d.END_POS_ANCHOR2.empty() || !d.PREFAB2.empty(); }),
            KeysOf(ParseTable(kInterchangeablePairs)));
  EXPECT_EQ(KeysWhere([](const ItemData& d) { return d.ACTION == rotate; }),
            KeysOf(ParseTable(kTurningObjects)));
}

// Fixes which fields go with which action. Both main checks are equalities of two booleans, so
// they work both ways: a cleaning row needs a tool, and a tool needs a cleaning row.
TEST_F(RoomTablesTest, ToolsAndEndAnchorsBelongToTheirActions) {
  ForEachRow([](int room, const std::string& key, const ItemData& d) {
    const bool tool = d.TOOL == ToolType::duster || d.TOOL == ToolType::brush || d.TOOL == ToolType::sponge;
    EXPECT_EQ(d.ACTION == clean, tool) << "room " << room << " " << key;
    if (d.ACTION != clean) {
      // The check above only rules out the three cleaning tools. This one demands none itself, so
      // no other ToolType value can slip in.
      EXPECT_EQ(d.TOOL, ToolType::none) << "room " << room << " " << key;
    }
    // These three actions need an end anchor. The others must leave it empty, which includes
    // rotate, dispose, clean and eraseSprite.
    const bool placed = d.ACTION == move || d.ACTION == moveAndChangeSprite || d.ACTION == changeSprite;
    EXPECT_EQ(!d.END_POS_ANCHOR.empty(), placed) << "room " << room << " " << key;
  });
}

// Rebuilds each container's content from the rows that name it as holder and compares the result
// with the list on the container itself, ignoring order.
TEST_F(RoomTablesTest, HoldersListExactlyThePlacedNamesOfTheirContents) {
  for (int room = 1; room <= 8; ++room) {
    // A multiset keeps repeated names apart, so two numbered copies in one container would have to
    // be listed twice. The map is filled in a pass of its own because contents may come before
    // their container, as "Cup" comes before "Door_A" in room 3.
    std::map<std::string, std::multiset<std::string>> contents;  // by holder name
    for (const auto& [key, d] : Room(room))
      if (!d.ITEM_HOLDER.empty()) contents[d.ITEM_HOLDER].insert(PlacedName(NameOf(key)));
    std::set<std::string> holders;
    for (const auto& [key, d] : Room(room)) {
      if (d.ITEMS_LIST.empty()) continue;
      EXPECT_TRUE(d.ACTION == changeSprite || d.ACTION == eraseSprite) << "room " << room << " " << key;
      const auto listed = Split(d.ITEMS_LIST, ';');
      // For "Door_A" in room 3 both sides are "Cup", "Cup2_B" and "Plate_B". The map is searched
      // under the container's own name, still with "_A", since ITEM_HOLDER uses that spelling. If
      // no row names the container, operator[] supplies an empty set and the comparison fails.
      EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), contents[NameOf(key)])
          << "room " << room << " " << key;
      holders.insert(NameOf(key));
    }
    // The loop above visits only rows with a list, so a holder name that matches no such container
    // would go unnoticed without this pass.
    for (const auto& [holder, items] : contents)
      EXPECT_TRUE(holders.contains(holder)) << "room " << room << ": no container " << holder;
  }
}

// Looks up the partner through the anchors and only then checks the name, so the two ways of
// describing a pair must agree.
TEST_F(RoomTablesTest, AlternativeEndAnchorsComeInMutualPairs) {
  for (int room = 1; room <= 8; ++room)
    for (const auto& [key, d] : Room(room)) {
      // Skips a row only if both fields are empty. With just one of them filled in, the row goes
      // on and fails a check below.
      if (d.END_POS_ANCHOR2.empty() && d.PREFAB2.empty()) continue;
      // Requires a single alternative. An empty field splits into no entries and fails here too.
      ASSERT_EQ(Split(d.END_POS_ANCHOR2, ';').size(), 1u) << "room " << room << " " << key;
      // A partner has the same two anchors in opposite roles: "TeaCup1" in room 6 has E11 with
      // alternative E12 and finds "TeaCup2", which has E12 with alternative E11.
      std::vector<std::string> twins;
      for (const auto& [otherKey, other] : Room(room))
        if (other.END_POS_ANCHOR == d.END_POS_ANCHOR2 && other.END_POS_ANCHOR2 == d.END_POS_ANCHOR)
          twins.push_back(otherKey);
      // Exactly one partner may exist, and the test must stop otherwise because twins[0] is read
      // next.
      ASSERT_EQ(twins.size(), 1u) << "room " << room << " " << key;
      EXPECT_EQ(d.PREFAB2, NameOf(twins[0])) << "room " << room << " " << key;
      EXPECT_EQ(d.ACTION, move) << "room " << room << " " << key;
    }
}

// Checks the spelling of the keys, the numbering of repeated items and the form of the fields that
// hold lists.
TEST_F(RoomTablesTest, KeysAndListsFollowTheNamingRules) {
  // Allows letters, digits and underscores, then optionally "*" and a number from 1 up without
  // leading zeros. Group 1 is the name and group 3 the number.
  const std::regex keyForm(R"(([A-Za-z0-9_]+)(\*([1-9][0-9]*))?)");
  for (int room = 1; room <= 8; ++room) {
    std::map<std::string, std::vector<int>> numbers;  // 0 for a key without a number
    for (const auto& [key, d] : Room(room)) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(key, m, keyForm)) << "room " << room << " " << key;
      numbers[m[1]].push_back(m[3].matched ? std::stoi(m[3]) : 0);
      EXPECT_FALSE(d.START_POS_ANCHORS.empty()) << "room " << room << " " << key;
      // Split keeps empty entries, so "A1;" fails for its empty entry and "A1; A3" for its space.
      // An empty optional field has no entries and passes.
      for (const std::string* list : {&d.START_POS_ANCHORS, &d.ITEMS_LIST, &d.END_POS_ANCHOR2, &d.PREFAB2})
        for (const std::string& entry : Split(*list, ';'))
          EXPECT_TRUE(!entry.empty() && entry.find(' ') == std::string::npos)
              << "room " << room << " " << key << ": \"" << *list << "\"";
    }
    for (auto& [name, used] : numbers) {
      // A name used once without a number is fine. Otherwise the numbers must run from 1 without
      // gaps or repeats: three cobwebs give 1, 2, 3, whereas a plain key beside a "*1" key gives
      // 0, 1 and fails against 1, 2.
      if (used == std::vector<int>{0}) continue;
      // Sorted first because the rule concerns which numbers are used, not the order of the rows.
      std::sort(used.begin(), used.end());
      std::vector<int> oneToN(used.size());
      for (std::size_t i = 0; i < used.size(); ++i) oneToN[i] = static_cast<int>(i) + 1;
      EXPECT_EQ(used, oneToN) << "room " << room << " " << name;
    }
  }
}

// Collects the anchor numbers of each room and compares them with the expected sets, so gaps,
// extra numbers and double use all fail. Alternative end anchors are not collected, since each one
// is already the partner's own end anchor and would look shared.
TEST_F(RoomTablesTest, AnchorsAreNumberedWithoutGapsAndNeverShared) {
  const std::regex startForm(R"(A([1-9][0-9]*))"), endForm(R"(E([1-9][0-9]*))");
  const auto numberOf = [](const std::string& anchor, const std::regex& form) {
    std::smatch m;
    // A malformed anchor becomes -1, which is never among the expected numbers, so it shows up in
    // the set comparison below.
    return std::regex_match(anchor, m, form) ? std::stoi(m[1]) : -1;
  };
  // Builds the numbers from 1 to last without the unused ones; for the start anchors of room 1
  // that is 1 to 36 without 22, or 35 numbers.
  const auto expectedNumbers = [](int last, const std::set<int>& unused) {
    std::set<int> numbers;
    for (int n = 1; n <= last; ++n)
      if (!unused.contains(n)) numbers.insert(n);
    return numbers;
  };
  for (const AnchorNumbering& want : kAnchors) {
    std::set<int> starts, ends;
    for (const auto& [key, d] : Room(want.room)) {
      // A row may have several start anchors, such as "A27;A28;A33" for "Sock1" in room 1, and
      // each must be unique in its room. The second member returned by insert is false if the
      // number is already taken.
      for (const std::string& anchor : Split(d.START_POS_ANCHORS, ';'))
        EXPECT_TRUE(starts.insert(numberOf(anchor, startForm)).second)
            << "room " << want.room << " " << key << " start " << anchor;
      if (!d.END_POS_ANCHOR.empty()) {
        EXPECT_TRUE(ends.insert(numberOf(d.END_POS_ANCHOR, endForm)).second)
            << "room " << want.room << " " << key << " end " << d.END_POS_ANCHOR;
      }
    }
    EXPECT_EQ(starts, expectedNumbers(want.lastStart, want.unusedStart)) << "room " << want.room;
    EXPECT_EQ(ends, expectedNumbers(want.lastEnd, want.unusedEnd)) << "room " << want.room;
  }
}

// Bounds the numbers in each row and pins how often certain rotations occur, which also guards
// rows whose values are not printed in full above.
TEST_F(RoomTablesTest, ValuesStayWithinTheirRangesAndCounts) {
  // The lookup is exact, so the literals need the f suffix to equal the stored floats. 0.7 and
  // 0.701 are separate entries; the second is used by the contents of "DoorWashingMachine_A" in
  // room 2.
  const std::set<float> factors = {1, 0.8f, 0.7f, 0.701f, 0.6f, 0.45f, 0.001f};
  // The only rows that may have an end scale factor below 1 without being held by a container.
  const std::set<std::pair<int, std::string>> smallerBooks = {
      {5, "GreenBook_A"}, {5, "BlueBook_A"}, {5, "BrownBook_A"}, {8, "GreenBook_A"}, {8, "PinkBook_A"}};
  int upright = 0, noEndAngle = 0, endAtHundredth = 0;
  ForEachRow([&](int room, const std::string& key, const ItemData& d) {
    EXPECT_TRUE(d.SCALE.x >= 21 && d.SCALE.x <= 110 && d.SCALE.y >= 21 && d.SCALE.y <= 110)
        << "room " << room << " " << key;
    EXPECT_TRUE(factors.contains(d.END_SCALE_FACTOR)) << "room " << room << " " << key;
    if (d.END_SCALE_FACTOR < 1) {
      EXPECT_TRUE(!d.ITEM_HOLDER.empty() || smallerBooks.contains({room, key}))
          << "room " << room << " " << key;
    }
    EXPECT_TRUE(d.START_ROT >= -170 && d.START_ROT <= 148) << "room " << room << " " << key;
    // These counts run over all 267 rows, so a changed rotation can fail the test even when it
    // lies within the range. Exact float comparison keeps an end angle of 0.01 apart from 0, which
    // occurs as a value of its own, for example on "Chandelier" in room 5.
    upright += d.START_ROT == 0;
    noEndAngle += d.END_ROT == -999.0f;
    endAtHundredth += d.END_ROT == 0.01f;
  });
  EXPECT_EQ(upright, 220);
  // Together with the 39 rows ending at 0.01 this makes 236, which leaves 31 rows with some other
  // end angle.
  EXPECT_EQ(noEndAngle, 197);
  EXPECT_EQ(endAtHundredth, 39);
}
}  // namespace
