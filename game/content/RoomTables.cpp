#include "game/content/RoomTables.h"

#include "game/state/GameData.h"

#include <iterator>
#include <span>

namespace {
using enum ItemActionType;
constexpr ToolType duster = ToolType::duster;
constexpr ToolType brush = ToolType::brush;
constexpr ToolType sponge = ToolType::sponge;
constexpr float asStart = ItemData::kNoEndRotation;

// The columns only containers, their contents and interchangeable pairs use.
struct Link {
  const char* holder = "";
  bool destroyWithHolder = false;
  const char* itemsList = "";
  const char* alternativeEnds = "";
  const char* alternativePrefabs = "";
};

// Lands inside the holder: becomes its child and is removed with it.
constexpr Link in(const char* holder) { return {holder, true}; }

// Only recorded in the holder, so it stays when the holder changes form.
constexpr Link recordedIn(const char* holder) { return {holder, false}; }

// The placed names that must be inside before the container takes its action.
constexpr Link holds(const char* itemsList) { return {"", false, itemsList}; }

// May also land on its twin's end anchor, recorded as the twin's template.
constexpr Link orOn(const char* endAnchor, const char* prefab) { return {"", false, "", endAnchor, prefab}; }

// One table line. Every line gives the same eight columns, so a room reads as
// one table; clean rows add their tool, containers and their contents a link.
// The tables are constants, laid out by the compiler: nothing runs to make
// them, and the browser compiles no code per room.
struct Line {
  constexpr Line(const char* key, ItemActionType action, const char* start, const char* end, Vec2 scale,
                 float endScaleFactor, int startRot, float endRot, ToolType tool = ToolType::none)
      : key(key), action(action), start(start), end(end), scale(scale), endScaleFactor(endScaleFactor),
        startRot(startRot), endRot(endRot), tool(tool) {}
  constexpr Line(const char* key, ItemActionType action, const char* start, const char* end, Vec2 scale,
                 float endScaleFactor, int startRot, float endRot, Link link)
      : Line(key, action, start, end, scale, endScaleFactor, startRot, endRot) {
    this->link = link;
  }

  ItemTable::Row ToRow() const {
    ItemTable::Row row{key, {}};
    ItemData& d = row.second;
    d.ACTION = action;
    d.SCALE = scale;
    d.END_SCALE_FACTOR = endScaleFactor;
    d.END_POS_ANCHOR = end;
    d.START_POS_ANCHORS = start;
    d.START_ROT = startRot;
    d.END_ROT = endRot;
    d.TOOL = tool;
    d.ITEM_HOLDER = link.holder;
    d.DESTROY_WITH_I_H = link.destroyWithHolder;
    d.ITEMS_LIST = link.itemsList;
    d.END_POS_ANCHOR2 = link.alternativeEnds;
    d.PREFAB2 = link.alternativePrefabs;
    return row;
  }

  const char* key;
  ItemActionType action;
  const char* start;
  const char* end;
  Vec2 scale;
  float endScaleFactor;
  int startRot;
  float endRot;
  ToolType tool;
  Link link;
};

// The room layouts put the anchors on the room pictures: start anchors spread
// around the room, end anchors on the places things belong.

// clang-format off
constexpr Line kRoom1[] = {
  // Bedroom. Dirt on A1-A9; the chest of drawers stands on A11 and its drawer
  // holds E1, E3, E4, E10 and E11. E2 is the head of the bed, E5 the drawer
  // front, E6 the windowsill, E7 the bed, E8 the bedside table, E9 the bedside
  // lamp, E12 and E14 the wall shelf, E15 the top of the chest.
  // key           action               start          end    scale     factor rot   end rot   tool or link
  {"Cobweb*1",     clean,               "A1;A3",       "",    {40, 40}, 1,     -45,  asStart,  duster},
  {"Cobweb*2",     clean,               "A2",          "",    {40, 40}, 1,     45,   asStart,  duster},
  {"Stain*1",      clean,               "A4;A5",       "",    {35, 35}, 1,     -170, asStart,  sponge},
  {"Stain*2",      clean,               "A6",          "",    {35, 35}, 1,     0,    asStart,  sponge},
  {"Dirt*1",       clean,               "A7;A9",       "",    {40, 30}, 1,     0,    asStart,  brush},
  {"Dirt*2",       clean,               "A8",          "",    {40, 30}, 1,     0,    asStart,  brush},
  {"Pillow_A",     moveAndChangeSprite, "A18;A34",     "E2",  {35, 34}, 1,     0,    0.01},
  {"Knob_A",       moveAndChangeSprite, "A12;A30",     "E5",  {21, 21}, 1,     0,    0.01},
  {"Blanket_A",    changeSprite,        "A23",         "E7",  {42, 40}, 1,     0,    0.01},
  {"LampShade_A",  changeSprite,        "A25",         "E9",  {35, 35}, 1,     0,    -90},
  {"Drawer",       eraseSprite,         "A11",         "",    {37, 35}, 1,     90,   90,       holds("Benkica;Sweater;Sock2;Sock1;Shorts")},
  {"Candle",       move,                "A13",         "E8",  {35, 35}, 1,     0,    asStart},
  {"Sweater",      move,                "A17;A32",     "E1",  {35, 35}, 0.6,   0,    asStart,  in("Drawer")},
  {"Benkica",      move,                "A20",         "E4",  {39, 39}, 0.7,   0,    asStart,  in("Drawer")},
  {"Sock2",        move,                "A26;A35",     "E10", {35, 35}, 0.7,   0,    asStart,  in("Drawer")},
  {"Sock1",        move,                "A27;A28;A33", "E11", {45, 45}, 0.7,   0,    asStart,  in("Drawer")},
  {"Shorts",       move,                "A19;A31",     "E3",  {35, 35}, 0.7,   0,    asStart,  in("Drawer")},
  {"Picture1",     rotate,              "A15",         "",    {45, 45}, 1,     -25,  0.01},
  {"Picture2",     rotate,              "A16",         "",    {45, 45}, 1,     15,   0.01},
  {"Picture3",     rotate,              "A14",         "",    {45, 45}, 1,     -15,  0.01},
  {"Rocket",       move,                "A29;A36",     "E12", {35, 35}, 1,     90,   90},
  {"PalmTree",     move,                "A10",         "E6",  {45, 45}, 1,     0,    asStart},
  {"BabyMonitor",  move,                "A21",         "E14", {35, 35}, 1,     0,    asStart},
  {"PictureFrame", move,                "A24",         "E15", {40, 40}, 1,     0,    asStart},
};

constexpr Line kRoom2[] = {
  // Bathroom. Dirt on A1-A9. E1-E5 are inside the washing machine, E12, E13 and
  // E15-E17 on the shelves behind the cabinet door (A10). E6 and E7 are the fruit
  // bowl on the windowsill, E8 and E9 the bath rack, E10 the basin, E11 the
  // machine's closed door, E14 the towel hook, E18-E20 the shelf over the basin.
  // key                   action               start      end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",             clean,               "A1;A2",   "",    {40, 40}, 1,     -45, asStart,  duster},
  {"Cobweb*2",             clean,               "A3",      "",    {40, 40}, 1,     45,  asStart,  duster},
  {"Stain*1",              clean,               "A4;A5",   "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*2",              clean,               "A6",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Dirt*1",               clean,               "A7;A8",   "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",               clean,               "A9",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Door",                 eraseSprite,         "A10",     "",    {36, 35}, 1,     0,   asStart,  holds("HairCurlers;HairBrushRound;HairGel;HairDryer;HairBrushFlat")},
  {"HairCurlers",          move,                "A22;A36", "E12", {36, 36}, 0.001, 0,   asStart,  in("Door")},
  {"HairBrushRound",       move,                "A23;A35", "E13", {35, 35}, 0.001, 0,   asStart,  in("Door")},
  {"HairGel",              move,                "A25",     "E15", {36, 36}, 0.001, 90,  asStart,  in("Door")},
  {"HairDryer",            move,                "A26;A37", "E16", {30, 30}, 0.001, 0,   asStart,  in("Door")},
  {"HairBrushFlat",        move,                "A27",     "E17", {36, 36}, 0.001, 90,  asStart,  in("Door")},
  {"DoorWashingMachine_A", changeSprite,        "A34",     "E11", {40, 40}, 1,     0,   0,        holds("Shorts;Sweater;Benkica;Sock1;Sock2")},
  {"Shorts",               move,                "A11",     "E1",  {36, 36}, 0.701, 0,   asStart,  recordedIn("DoorWashingMachine_A")},
  {"Sweater",              move,                "A12",     "E2",  {36, 36}, 0.701, 0,   asStart,  recordedIn("DoorWashingMachine_A")},
  {"Benkica",              move,                "A13",     "E3",  {40, 40}, 0.701, 0,   asStart,  recordedIn("DoorWashingMachine_A")},
  {"Sock1",                move,                "A14",     "E4",  {36, 36}, 0.701, 0,   asStart,  recordedIn("DoorWashingMachine_A")},
  {"Sock2",                move,                "A15",     "E5",  {36, 36}, 0.701, 0,   asStart,  recordedIn("DoorWashingMachine_A")},
  {"Apple1",               move,                "A16;A17", "E6",  {35, 35}, 1,     0,   asStart},
  {"Apple2",               move,                "A18",     "E7",  {35, 35}, 1,     0,   asStart},
  {"ShampooPurple",        move,                "A19",     "E8",  {38, 38}, 1,     0,   asStart},
  {"Sponge",               move,                "A20;A21", "E9",  {35, 35}, 1,     0,   asStart},
  {"SoapBotle",            move,                "A24",     "E10", {36, 36}, 1,     0,   asStart},
  {"Towel_A",              moveAndChangeSprite, "A28;A29", "E14", {40, 40}, 1,     0,   0.01},
  {"HeartBottle_A",        moveAndChangeSprite, "A30",     "E18", {35, 35}, 1,     0,   asStart},
  {"ToothBrush_A",         moveAndChangeSprite, "A31",     "E19", {35, 35}, 1,     90,  0.01},
  {"ToothPaste_A",         moveAndChangeSprite, "A32",     "E20", {35, 35}, 1,     0,   asStart},
};

constexpr Line kRoom3[] = {
  // Kitchen. Dirt on A1-A6 and A31-A32, rubbish on A7-A12. E1, E8 and E9 are
  // inside the cupboard, whose closed door is E6; E5 is inside the bread box,
  // whose closed lid is E7. E2 and E3 are the windowsill, E4 the shelf over the
  // stove, E10 the spice shelf, E11 the fridge door, E12 the board rack, E13-E15
  // the utensil rail, E16 the oven-glove hook, E17 the oven handle.
  // key              action               start      end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",        clean,               "A1",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*2",        clean,               "A2",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Dirt*1",          clean,               "A3",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",          clean,               "A4",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Stain*1",         clean,               "A5",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*2",         clean,               "A6",      "",    {35, 35}, 1,     148, asStart,  sponge},
  {"Stain*3",         clean,               "A31;A32", "",    {30, 30}, 1,     0,   asStart,  sponge},
  {"AppleBad*1",      dispose,             "A7",      "",    {42, 42}, 1,     0,   asStart},
  {"AppleBad*2",      dispose,             "A8",      "",    {42, 42}, 1,     0,   asStart},
  {"CrumpledPaper*1", dispose,             "A9",      "",    {35, 35}, 1,     0,   asStart},
  {"CrumpledPaper*2", dispose,             "A10",     "",    {35, 35}, 1,     0,   asStart},
  {"BrokenPlate",     dispose,             "A11",     "",    {40, 40}, 1,     0,   asStart},
  {"BananaBad",       dispose,             "A12",     "",    {40, 40}, 1,     30,  asStart},
  {"Cup",             move,                "A13",     "E1",  {36, 36}, 1,     0,   asStart,  in("Door_A")},
  {"Cactus*1",        move,                "A14",     "E2",  {36, 36}, 1,     0,   asStart,  orOn("E3", "Cactus")},
  {"Cactus*2",        move,                "A15",     "E3",  {36, 36}, 1,     0,   asStart,  orOn("E2", "Cactus")},
  {"Vinegar",         move,                "A16;A17", "E4",  {38, 38}, 1,     0,   asStart},
  {"Bread",           move,                "A18",     "E5",  {42, 42}, 1,     0,   asStart,  in("BreadBoxLid_A")},
  {"Door_A",          changeSprite,        "A19",     "E6",  {37, 36}, 1,     90,  0.01,     holds("Cup;Cup2_B;Plate_B")},
  {"BreadBoxLid_A",   changeSprite,        "A20",     "E7",  {35, 35}, 1,     0,   asStart,  holds("Bread")},
  {"Cup2_A",          moveAndChangeSprite, "A21",     "E8",  {35, 35}, 1,     90,  -1,       in("Door_A")},
  {"Plate_A",         moveAndChangeSprite, "A22",     "E9",  {35, 35}, 1,     0,   asStart,  in("Door_A")},
  {"Salt_A",          moveAndChangeSprite, "A23",     "E10", {32, 32}, 1,     0,   asStart},
  {"Heart_A",         moveAndChangeSprite, "A24",     "E11", {30, 30}, 1,     0,   asStart},
  {"CuttingBoard_A",  moveAndChangeSprite, "A25",     "E12", {40, 40}, 1,     0,   0.01},
  {"Fork_A",          moveAndChangeSprite, "A26",     "E13", {35, 35}, 1,     -60, 0.01},
  {"Spoon_A",         moveAndChangeSprite, "A27",     "E14", {35, 35}, 1,     0,   0.01},
  {"Knife_A",         moveAndChangeSprite, "A28",     "E15", {35, 35}, 1,     0,   0.01},
  {"Glowe_A",         moveAndChangeSprite, "A29",     "E16", {36, 36}, 1,     0,   -10},
  {"TeaTowel_A",      moveAndChangeSprite, "A30",     "E17", {38, 38}, 1,     0,   asStart},
};

constexpr Line kRoom4[] = {
  // Living room. Dirt on A1-A6, rubbish on A30-A35 and A37-A39. E1 is the
  // sofa, E2 and E3 the bookcase, E4 the side table, E5 the vase on the
  // sideboard, E6 the rocking chair's wheel, E7 the rocking chair, E8 the window
  // (the drawn curtain), E9 and E10 the windowsill, E11 and E12 the mantelpiece,
  // E13 the corner of the sofa, E14 and E15 the coffee table, E16 the cat basket.
  // key               action               start      end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",         clean,               "A1",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*2",         clean,               "A2",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Stain*1",          clean,               "A3",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*2",          clean,               "A4",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Dirt*1",           clean,               "A5",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",           clean,               "A6",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Picture1",         rotate,              "A7",      "",    {30, 32}, 1,     0,   8},
  {"Picture2",         rotate,              "A8",      "",    {30, 32}, 1,     0,   -8},
  {"Lamp1",            rotate,              "A9",      "",    {36, 36}, 1,     0,   -33},
  {"Lamp3",            rotate,              "A10",     "",    {36, 36}, 1,     0,   -20},
  {"Chandelier",       rotate,              "A11",     "",    {36, 36}, 1,     5,   -2},
  {"Crown",            rotate,              "A12",     "",    {36, 36}, 1,     -15, 10},
  {"VaseAndFlowers",   rotate,              "A13",     "",    {30, 30}, 1,     0,   11},
  {"Blanket_A",        moveAndChangeSprite, "A14",     "E1",  {42, 40}, 1,     0,   asStart},
  {"BookBlue_A",       moveAndChangeSprite, "A15",     "E2",  {35, 35}, 1,     -90, 0.01},
  {"BookPink_A",       moveAndChangeSprite, "A16",     "E3",  {35, 35}, 1,     0,   90},
  {"Doily_A",          moveAndChangeSprite, "A17",     "E4",  {36, 36}, 1,     0,   0.01},
  {"Flowers_A",        moveAndChangeSprite, "A18",     "E5",  {35, 35}, 1,     0,   asStart},
  {"WheelScrew_A",     moveAndChangeSprite, "A19",     "E6",  {30, 30}, 1,     0,   asStart},
  {"Cushion_A",        moveAndChangeSprite, "A20",     "E7",  {38, 38}, 1,     0,   0.01},
  {"Curtain_A",        changeSprite,        "A21",     "E8",  {60, 60}, 1,     0,   0.01},
  {"Cactus*1",         move,                "A22",     "E9",  {45, 45}, 1,     0,   asStart,  orOn("E10", "Cactus")},
  {"Cactus*2",         move,                "A23",     "E10", {45, 45}, 1,     0,   asStart,  orOn("E9", "Cactus")},
  {"CandleBlue",       move,                "A24",     "E11", {35, 35}, 1,     0,   asStart},
  {"CandleWhite",      move,                "A25",     "E12", {35, 35}, 1,     0,   asStart},
  {"TeddyBear",        move,                "A26",     "E13", {40, 40}, 1,     0,   asStart},
  {"CoffeeCup*1",      move,                "A27;A40", "E14", {45, 45}, 1,     0,   asStart,  orOn("E15", "CoffeeCup")},
  {"CoffeeCup*2",      move,                "A28;A36", "E15", {45, 45}, 1,     0,   asStart,  orOn("E14", "CoffeeCup")},
  {"Kitty",            move,                "A29",     "E16", {40, 40}, 1,     0,   asStart},
  {"AppleBad*1",       dispose,             "A30;A37", "",    {42, 42}, 1,     0,   asStart},
  {"AppleBad*2",       dispose,             "A31",     "",    {42, 42}, 1,     0,   asStart},
  {"Paper",            dispose,             "A32;A38", "",    {35, 35}, 1,     -20, asStart},
  {"CrumpledPaper1*1", dispose,             "A33",     "",    {35, 35}, 1,     0,   asStart},
  {"CrumpledPaper1*2", dispose,             "A34",     "",    {35, 35}, 1,     0,   asStart},
  {"BananaBad",        dispose,             "A35;A39", "",    {40, 40}, 1,     0,   asStart},
};

constexpr Line kRoom5[] = {
  // Study. Dirt on A1-A4 and A6-A15, rubbish on A30-A37 and A45-A48; A32 is
  // not used. E1-E3 are the pen pot on the desk, E4 the desk, E5 the side
  // table, E6-E11 the shelves, the windowsill and the desk corner, E12-E15 the
  // bookshelf. The curtain on A40 covers the window and is simply tapped away.
  // key               action               start          end    scale       factor rot  end rot   tool or link
  {"Cobweb*1",         clean,               "A1;A2",       "",    {40, 40},   1,     0,   asStart,  duster},
  {"Cobweb*2",         clean,               "A3;A4",       "",    {40, 40},   1,     -45, asStart,  duster},
  {"Cobweb*3",         clean,               "A6",          "",    {40, 40},   1,     30,  asStart,  duster},
  {"Stain*1",          clean,               "A7;A8",       "",    {35, 35},   1,     0,   asStart,  sponge},
  {"Stain*2",          clean,               "A9",          "",    {35, 35},   1,     0,   asStart,  sponge},
  {"Stain*3",          clean,               "A10;A11",     "",    {30, 30},   1,     0,   asStart,  sponge},
  {"Dirt*1",           clean,               "A12",         "",    {40, 30},   1,     0,   asStart,  brush},
  {"Dirt*2",           clean,               "A13;A14",     "",    {40, 30},   1,     0,   asStart,  brush},
  {"Dirt*3",           clean,               "A15",         "",    {40, 30},   1,     0,   asStart,  brush},
  {"Scissors_A",       moveAndChangeSprite, "A5",          "E1",  {45, 45},   1,     0,   91},
  {"Pen_A",            moveAndChangeSprite, "A16",         "E2",  {30, 30},   1,     0,   45},
  {"Pencil_A",         moveAndChangeSprite, "A17",         "E3",  {30, 30},   1,     0,   -40},
  {"PinkBook_A",       moveAndChangeSprite, "A41",         "E12", {55, 55},   1,     0,   asStart},
  {"GreenBook_A",      moveAndChangeSprite, "A39",         "E13", {55, 55},   0.7,   -90, 0.01},
  {"BlueBook_A",       moveAndChangeSprite, "A42",         "E14", {55, 55},   0.7,   -90, 0.01},
  {"BrownBook_A",      moveAndChangeSprite, "A44",         "E15", {55, 55},   0.7,   0,   asStart},
  {"LampSpring_A",     changeSprite,        "A18",         "E4",  {40, 40},   1,     0,   0.01},
  {"Vase_A",           changeSprite,        "A19",         "E5",  {36, 36},   1,     0,   0.01},
  {"Box",              move,                "A20;A21",     "E6",  {40, 40},   1,     0,   asStart},
  {"Quill",            move,                "A22",         "E7",  {30, 30},   1,     0,   asStart},
  {"PinkCandle",       move,                "A23;A24",     "E8",  {35, 35},   1,     0,   asStart},
  {"PalmTree",         move,                "A27",         "E9",  {45, 45},   1,     0,   asStart},
  {"BlueCandle",       move,                "A28",         "E10", {35, 35},   1,     0,   asStart},
  {"CoffeeCup",        move,                "A29",         "E11", {35, 35},   1,     0,   asStart},
  {"Paper",            dispose,             "A30;A31",     "",    {35, 35},   1,     0,   asStart},
  {"BrokenPlate",      dispose,             "A33",         "",    {40, 40},   1,     15,  asStart},
  {"CrumpledPaper1*1", dispose,             "A34;A35",     "",    {35, 35},   1,     0,   asStart},
  {"CrumpledPaper1*2", dispose,             "A36",         "",    {35, 35},   1,     0,   asStart},
  {"Apple",            dispose,             "A37;A45",     "",    {40, 40},   1,     0,   asStart},
  {"Banana",           dispose,             "A46;A47;A48", "",    {40, 40},   1,     0,   asStart},
  {"Painting3",        rotate,              "A25",         "",    {45, 45},   1,     0,   -8},
  {"Painting2",        rotate,              "A26",         "",    {45, 45},   1,     0,   6},
  {"Chandelier",       rotate,              "A38",         "",    {45, 45},   1,     8,   0},
  {"Clock",            rotate,              "A43",         "",    {53, 53},   1,     0,   -5},
  {"Curtain",          eraseSprite,         "A40",         "",    {110, 110}, 1,     0,   asStart},
};

constexpr Line kRoom6[] = {
  // Kids' room. Dirt on A1-A9, rubbish on A10-A15. E10 and E13-E18 are inside
  // the toy chest, whose closed lid is E19. E1, E11 and E12 are the tea-party
  // table, E2 the bedside table, E3 and E4 the windowsill, E5 and E6 the toy
  // shelf, E7-E9 the bed, E20 and E21 the bookshelf.
  // key              action               start      end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",        clean,               "A1;A2",   "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*2",        clean,               "A3",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*3",        clean,               "A4",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Stain*1",         clean,               "A5;A6",   "",    {35, 35}, 1,     120, asStart,  sponge},
  {"Stain*2",         clean,               "A7",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Dirt*1",          clean,               "A8",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",          clean,               "A9",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Apple*1",         dispose,             "A10",     "",    {40, 40}, 1,     0,   asStart},
  {"Apple*2",         dispose,             "A11",     "",    {40, 40}, 1,     0,   asStart},
  {"Banana",          dispose,             "A12",     "",    {40, 40}, 1,     0,   asStart},
  {"CrumpledPaper*1", dispose,             "A13",     "",    {35, 35}, 1,     0,   asStart},
  {"CrumpledPaper*2", dispose,             "A14",     "",    {35, 35}, 1,     0,   asStart},
  {"BrokenPlate",     dispose,             "A15",     "",    {40, 40}, 1,     0,   asStart},
  {"Poster",          rotate,              "A16",     "",    {35, 35}, 1,     -13, 0.01},
  {"MushrumShade",    rotate,              "A17",     "",    {35, 35}, 1,     -20, 0.01},
  {"O",               rotate,              "A18",     "",    {35, 35}, 1,     70,  0.01},
  {"Note",            rotate,              "A19",     "",    {35, 35}, 1,     15,  0.01},
  {"Painting",        rotate,              "A20",     "",    {35, 35}, 1,     13,  0.01},
  {"TeaPot",          move,                "A21;A22", "E1",  {35, 35}, 1,     90,  90},
  {"LavaLamp",        move,                "A23",     "E2",  {35, 35}, 1,     0,   asStart},
  {"FlowerPot1",      move,                "A24;A25", "E3",  {35, 35}, 1,     -90, -90,      orOn("E4", "FlowerPot2")},
  {"FlowerPot2",      move,                "A26;A27", "E4",  {35, 35}, 1,     -90, -90,      orOn("E3", "FlowerPot1")},
  {"Lego1",           move,                "A28",     "E5",  {35, 35}, 1,     0,   asStart,  orOn("E6", "Lego2")},
  {"Lego2",           move,                "A29;A30", "E6",  {35, 35}, 1,     0,   asStart,  orOn("E5", "Lego1")},
  {"Puppy",           move,                "A31",     "E7",  {40, 40}, 1,     0,   asStart},
  {"Kitty",           move,                "A32",     "E8",  {40, 40}, 1,     0,   asStart},
  {"TeddyBear",       move,                "A33",     "E9",  {40, 40}, 1,     0,   asStart},
  {"TeaCup1",         move,                "A36;A37", "E11", {35, 35}, 1,     0,   asStart,  orOn("E12", "TeaCup2")},
  {"TeaCup2",         move,                "A38;A39", "E12", {35, 35}, 1,     0,   asStart,  orOn("E11", "TeaCup1")},
  {"LetterBricks",    move,                "A34;A35", "E10", {45, 45}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"Ball",            move,                "A40",     "E13", {35, 35}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"RubberDucky",     move,                "A41",     "E14", {35, 35}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"Airplane",        move,                "A42",     "E15", {35, 35}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"Car",             move,                "A43",     "E16", {35, 35}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"Elephant",        move,                "A44",     "E17", {25, 25}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"Octopuss",        move,                "A45",     "E18", {25, 25}, 0.001, 0,   asStart,  in("ToyChestLid_A")},
  {"ToyChestLid_A",   changeSprite,        "A46",     "E19", {35, 35}, 1,     0,   0.01,     holds("Ball;RubberDucky;Airplane;LetterBricks;Car;Elephant;Octopuss")},
  {"Book_A",          moveAndChangeSprite, "A47",     "E20", {35, 35}, 1,     0,   0.01},
  {"Book2_A",         moveAndChangeSprite, "A48",     "E21", {35, 35}, 1,     0,   0.01},
};

constexpr Line kRoom7[] = {
  // Dressing room. Dirt on A1-A9, rubbish on A14-A20 and A34-A36. E14-E18 are
  // inside the drawer (A10). E1-E5 are the shoe rack, E6 the corner by the
  // wardrobe, E7 the dresser top, E8 the wardrobe door, E9-E13 the hangers on
  // the clothes rail.
  // key              action               start      end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",        clean,               "A1",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*2",        clean,               "A2",      "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*3",        clean,               "A3",      "",    {40, 40}, 1,     -30, asStart,  duster},
  {"Stain*1",         clean,               "A4",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*2",         clean,               "A5",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*3",         clean,               "A6",      "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Dirt*1",          clean,               "A7",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",          clean,               "A8",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*3",          clean,               "A9",      "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Drawer",          eraseSprite,         "A10",     "",    {35, 35}, 1,     0,   asStart,  holds("Shorts;Sock1;Sock2;Sock3;Sock4")},
  {"Picture1",        rotate,              "A11",     "",    {35, 35}, 1,     15,  0.01},
  {"Picture2",        rotate,              "A12",     "",    {35, 35}, 1,     -10, 0.01},
  {"Picture3",        rotate,              "A13",     "",    {35, 35}, 1,     20,  0.01},
  {"BrokenPlate",     dispose,             "A14",     "",    {40, 40}, 1,     0,   asStart},
  {"CrumpledPaper*1", dispose,             "A15;A34", "",    {35, 35}, 1,     0,   asStart},
  {"CrumpledPaper*2", dispose,             "A16",     "",    {35, 35}, 1,     0,   asStart},
  {"CrumpledPaper*3", dispose,             "A17;A35", "",    {35, 35}, 1,     0,   asStart},
  {"AppleBad*1",      dispose,             "A18",     "",    {42, 42}, 1,     0,   asStart},
  {"AppleBad*2",      dispose,             "A19;A36", "",    {42, 42}, 1,     0,   asStart},
  {"BananaBad",       dispose,             "A20",     "",    {40, 40}, 1,     0,   asStart},
  {"Shoes1",          move,                "A21;A37", "E1",  {40, 40}, 1,     0,   asStart},
  {"Shoe2",           move,                "A22",     "E2",  {35, 35}, 1,     -30, 0.01},
  {"Shoe3",           move,                "A23",     "E3",  {35, 35}, 1,     0,   asStart},
  {"Shoe4",           move,                "A24",     "E4",  {35, 35}, 1,     0,   asStart},
  {"Shoe5",           move,                "A25",     "E5",  {35, 35}, 1,     0,   asStart},
  {"Stool_A",         changeSprite,        "A26",     "E6",  {40, 40}, 1,     0,   0.01},
  {"Vase_A",          changeSprite,        "A27",     "E7",  {36, 36}, 1,     0,   0.01},
  {"Knob_A",          moveAndChangeSprite, "A28",     "E8",  {22, 22}, 1,     0,   asStart},
  {"Vest_A",          moveAndChangeSprite, "A29",     "E9",  {38, 38}, 1,     0,   asStart},
  {"Sweater_A",       moveAndChangeSprite, "A30",     "E10", {38, 38}, 1,     0,   asStart},
  {"Benka_A",         moveAndChangeSprite, "A31",     "E11", {38, 38}, 1,     0,   asStart},
  {"Jacket_A",        moveAndChangeSprite, "A32",     "E12", {40, 40}, 1,     0,   0},
  {"Shirt_A",         moveAndChangeSprite, "A33",     "E13", {38, 38}, 1,     0,   0},
  {"Shorts",          move,                "A38",     "E14", {35, 35}, 0.001, 0,   asStart,  in("Drawer")},
  {"Sock1",           move,                "A39",     "E15", {35, 35}, 0.001, 0,   asStart,  in("Drawer")},
  {"Sock2",           move,                "A40",     "E16", {35, 35}, 0.001, 0,   asStart,  in("Drawer")},
  {"Sock3",           move,                "A41",     "E17", {35, 35}, 0.001, 0,   asStart,  in("Drawer")},
  {"Sock4",           move,                "A42",     "E18", {35, 35}, 0.001, 0,   asStart,  in("Drawer")},
};

constexpr Line kRoom8[] = {
  // Beauty room, one start anchor per row. E1 is the cupboard's closed door and
  // E13 and E15-E22 its shelves; E23-E25 are inside the jewellery drawer (A10).
  // E2 is the dressing table, E3 the wall, E4 and E5 the bookshelf, E6 the shoe
  // rack, E7-E10 the brush pot and the make-up tray, E11 and E12 the candle
  // stands, E14 the shelf under the mirror.
  // key               action               start  end    scale     factor rot  end rot   tool or link
  {"Cobweb*1",         clean,               "A1",  "",    {40, 40}, 1,     -45, asStart,  duster},
  {"Cobweb*2",         clean,               "A2",  "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Cobweb*3",         clean,               "A3",  "",    {40, 40}, 1,     0,   asStart,  duster},
  {"Stain*1",          clean,               "A4",  "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*2",          clean,               "A5",  "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Stain*3",          clean,               "A6",  "",    {35, 35}, 1,     0,   asStart,  sponge},
  {"Dirt*1",           clean,               "A7",  "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*2",           clean,               "A8",  "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Dirt*3",           clean,               "A9",  "",    {40, 30}, 1,     0,   asStart,  brush},
  {"Drawer",           eraseSprite,         "A10", "",    {55, 50}, 1,     0,   asStart,  holds("Bracelete;Necklace;Tiara")},
  {"Door_A",           changeSprite,        "A11", "E1",  {45, 45}, 1,     0,   0.01,     holds("Comb;Wig2;Wig1;HairStraightener;HairCurlers;HairDryer;HairBrushFlat;HairBrushRound;Powder")},
  {"Perfume_A",        changeSprite,        "A12", "E2",  {32, 32}, 1,     0,   0.01},
  {"Poster_A",         changeSprite,        "A13", "E3",  {40, 40}, 1,     0,   0.01},
  {"GreenBook_A",      moveAndChangeSprite, "A14", "E4",  {40, 40}, 0.8,   0,   asStart},
  {"PinkBook_A",       moveAndChangeSprite, "A15", "E5",  {40, 40}, 0.8,   0,   asStart},
  {"Shoe_A",           moveAndChangeSprite, "A16", "E6",  {35, 35}, 1,     45,  0.01},
  {"Brush_A",          moveAndChangeSprite, "A17", "E7",  {32, 32}, 1,     0,   asStart},
  {"Flower_A",         moveAndChangeSprite, "A18", "E8",  {35, 35}, 1,     0,   asStart},
  {"EyeShadow_A",      moveAndChangeSprite, "A19", "E9",  {30, 30}, 1,     0,   asStart},
  {"Brush2_A",         moveAndChangeSprite, "A20", "E10", {32, 32}, 1,     0,   25},
  {"Chandelier",       rotate,              "A21", "",    {40, 40}, 1,     5,   -2},
  {"Lamp",             rotate,              "A22", "",    {30, 30}, 1,     0,   5},
  {"Picture1",         rotate,              "A23", "",    {25, 25}, 1,     0,   -9},
  {"Picture2",         rotate,              "A24", "",    {30, 30}, 1,     -18, -3},
  {"CandlePink",       move,                "A25", "E11", {35, 35}, 1,     0,   asStart},
  {"CandleWhite",      move,                "A26", "E12", {35, 35}, 1,     0,   asStart},
  {"Powder",           move,                "A27", "E13", {32, 32}, 0.8,   0,   asStart,  in("Door_A")},
  {"Perfume2",         move,                "A28", "E14", {32, 32}, 1,     0,   asStart},
  {"HairBrushRound",   move,                "A29", "E15", {36, 36}, 0.7,   0,   asStart,  in("Door_A")},
  {"HairBrushFlat",    move,                "A30", "E16", {36, 36}, 0.7,   90,  asStart,  in("Door_A")},
  {"HairDryer",        move,                "A31", "E17", {28, 28}, 0.6,   0,   asStart,  in("Door_A")},
  {"HairCurlers",      move,                "A32", "E18", {36, 36}, 0.7,   0,   asStart,  in("Door_A")},
  {"HairStraightener", move,                "A33", "E19", {30, 30}, 0.7,   0,   asStart,  in("Door_A")},
  {"Wig1",             move,                "A34", "E20", {30, 30}, 0.8,   0,   asStart,  in("Door_A")},
  {"Wig2",             move,                "A35", "E21", {30, 30}, 0.8,   0,   asStart,  in("Door_A")},
  {"Comb",             move,                "A36", "E22", {33, 33}, 0.8,   0,   asStart,  in("Door_A")},
  {"Bracelete",        move,                "A37", "E23", {33, 33}, 0.45,  0,   asStart,  in("Drawer")},
  {"Necklace",         move,                "A38", "E24", {33, 33}, 0.45,  0,   asStart,  in("Drawer")},
  {"Tiara",            move,                "A39", "E25", {33, 33}, 0.45,  0,   asStart,  in("Drawer")},
};
// clang-format on

// A room: its rows and how far its picture is moved up so its floor and
// walls sit well on screen.
struct Room {
  std::span<const Line> lines;
  float pictureOffset;
};

constexpr Room kRooms[] = {{kRoom1, -50}, {kRoom2, -20}, {kRoom3, -30}, {kRoom4, 58},
                           {kRoom5, 0},   {kRoom6, -30}, {kRoom7, -40}, {kRoom8, 58}};
static_assert(std::size(kRooms) == GameData::kRoomCount, "every room has a row in the room table");

const Room* Find(int room) { return room >= 1 && room <= GameData::kRoomCount ? &kRooms[room - 1] : nullptr; }
}  // namespace

std::vector<ItemTable::Row> RoomTables::Rows(int room) {
  std::vector<ItemTable::Row> rows;
  const Room* entry = Find(room);
  if (!entry) return rows;
  rows.reserve(entry->lines.size());
  for (const Line& line : entry->lines) rows.push_back(line.ToRow());
  return rows;
}

std::optional<float> RoomTables::PictureOffset(int room) {
  const Room* entry = Find(room);
  if (!entry) return std::nullopt;
  return entry->pictureOffset;
}
