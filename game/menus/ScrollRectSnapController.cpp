/*
 * Lays the elements out in one row or column, computes a resting position for each, and moves the
 * content to one of them when a drag slows down or an arrow is pressed. Awake builds the layout
 * once; Update then runs fixed steps that share currentCharacter, newLerpPosition and the lerping
 * flag. Snapping and the arrows only set a target, and MoveTowardsTarget does the moving. Snap
 * indices and element indices agree in a horizontal list but run opposite ways in a vertical one,
 * so conversions go through ElementOfSnap or its mirrored formula.
 */
#include "game/menus/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

TIDY_REGISTER_COMPONENT(ScrollRectSnapController, t) {
  using S = ScrollRectSnapController;
  t.Field("snapPositions", &S::snapPositions);
  t.Field("cellSizeX", &S::cellSizeX);
  t.Field("cellSizeY", &S::cellSizeY);
  t.Field("spacing", &S::spacing);
  t.Field("newLerpPosition", &S::newLerpPosition);
  t.Field("lerpingSpeed", &S::lerpingSpeed);
  t.Field("focusedElementScale", &S::focusedElementScale);
  t.Field("unfocusedElementsScale", &S::unfocusedElementsScale);
  t.Field("horizontalList", &S::horizontalList);
  t.Field("backwardButton", &S::backwardButton);
  t.Field("forwardButton", &S::forwardButton);
  t.Field("currentCharacter", &S::currentCharacter);
  t.Operation("BackwardButtonPressed", &S::BackwardButtonPressed);
  t.Operation("ForwardButtonPressed", &S::ForwardButtonPressed);
  t.Routine("ButtonPressed", &S::ButtonPressed);
}

void ScrollRectSnapController::Awake() {
  currentCharacter = 0;
  lerping = false;
  buttonPressed = false;
  auto* grid = object().GetComponent<GridLayoutGroup>();
  auto* content = object().GetComponent<RectTransform>();
  SceneObject* viewport = object().parent();
  scrollRect = viewport ? viewport->GetComponent<ScrollRect>() : nullptr;
  if (!grid || !content || !scrollRect) return;
  SetUpLayout(*grid, *content);
}

void ScrollRectSnapController::SetUpLayout(GridLayoutGroup& grid, RectTransform& content) {
  // A cell size set on the grid wins over the fields; the fields apply only when the grid's size
  // is zero.
  if (!(grid.cellSize() == Vec2{0, 0})) {
    cellSizeX = grid.cellSize().x;
    cellSizeY = grid.cellSize().y;
  } else {
    grid.setCellSize({cellSizeX, cellSizeY});
  }
  // The viewport is made exactly one cell large, which is what leaves a single resting element in
  // view.
  if (auto* viewport = object().parent()->GetComponent<RectTransform>()) viewport->setSize({cellSizeX, cellSizeY});

  const Vec2 gridSpacing = grid.spacing();
  scrollRect->setHorizontal(horizontalList);
  scrollRect->setVertical(!horizontalList);
  if (horizontalList) {
    if (gridSpacing == Vec2{0, 0}) grid.setSpacing({spacing, 0});
    else if (gridSpacing.x != 0) spacing = gridSpacing.x;
    grid.setStartAxis(GridLayoutGroup::Axis::Vertical);
    grid.setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  } else {
    if (gridSpacing == Vec2{0, 0}) grid.setSpacing({0, spacing});
    else if (gridSpacing.y != 0) spacing = gridSpacing.y;
    grid.setStartAxis(GridLayoutGroup::Axis::Horizontal);
    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  }
  grid.setConstraintCount(1);
  const float cellAlongList = horizontalList ? cellSizeX : cellSizeY;
  // Half the pitch between neighbouring elements, used as the half-width of a snap window: cells
  // of 100 with spacing 20 give 60.
  currentCharCheckTemp = (cellAlongList + spacing) / 2;

  // Positions given in content are dropped, since they have to match the cells, spacing and number
  // of children found here.
  snapPositions = {};
  for (const auto& child : object().children()) listOfCharacters.emplace_back(child.get());
  const int n = count();
  const float length = cellAlongList * static_cast<float>(n) + spacing * static_cast<float>(n - 1);
  // The content starts past its first end, so the scroll view pulls it in.
  if (horizontalList) {
    content.setSize({length, cellSizeY});
    content.setAnchoredPosition({length - 2 * spacing, content.anchoredPosition().y});
  } else {
    content.setSize({cellSizeX, length});
    content.setAnchoredPosition({content.anchoredPosition().x, -(length - 2 * spacing)});
  }
  // Positions count down from the first by one pitch. Three cells of 100 with spacing 20 make a
  // length of 340, so the first is 170 - 50 = 120 and the others are 0 and -120.
  float position = length / 2 - cellAlongList / 2;
  for (int i = 0; i < n; ++i, position -= cellAlongList + spacing) snapPositions.push_back(position);

  for (int i = 0; i < n; ++i) SetElementScale(i, i == 0 ? focusedElementScale : unfocusedElementsScale);
}

// The order matters: the touch is read before a snap is decided, the focus is updated before
// scaling uses it, and the arrows look at the position after the move. An empty carousel stops
// here, because UpdateArrows reads the first and last snap positions.
void ScrollRectSnapController::Update() {
  if (!scrollRect || snapPositions.empty()) return;
  FollowTouch();
  DecideSnap();
  ScaleFocusedElements();
  MoveTowardsTarget();
  UpdateArrows();
}

float ScrollRectSnapController::ContentPosition() const {
  const Vec3 p = object().localPosition();
  return horizontalList ? p.x : p.y;
}

// The lower bound has an extra unit of margin.
int ScrollRectSnapController::SnapIndexAtContent() const {
  const float p = ContentPosition(), h = currentCharCheckTemp;
  for (int i = 0; i < static_cast<int>(snapPositions.size()); ++i)
    if (snapPositions[i] - h - 1 < p && p <= snapPositions[i] + h) return i;
  return -1;
}

// A vertical carousel rests on its last snap position with its first element in view.
int ScrollRectSnapController::ElementOfSnap(int snapIndex) const {
  return horizontalList ? snapIndex : count() - 1 - snapIndex;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  if (const int i = SnapIndexAtContent(); i >= 0) currentCharacter = ElementOfSnap(i);
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int i = SnapIndexAtContent();
  // Outside the windows no snap starts, and the focus and target stay as they were.
  if (i < 0) return;
  currentCharacter = ElementOfSnap(i);
  newLerpPosition = horizontalList ? Vec3{snapPositions[i], 0, 0} : Vec3{0, snapPositions[i], 0};
  lerping = true;
}

// While a touch holds, the target is the content's own position, so a snap under way counts as
// arrived in the same frame and stops there. During the arrow lock this is skipped, which keeps
// the target set by StepTo.
void ScrollRectSnapController::FollowTouch() {
  if ((Input::primaryPointerDown() || Input::primaryPointerHeld()) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    newLerpPosition = object().localPosition();
  }
  if (Input::primaryPointerReleased()) holdingRect = false;
}

void ScrollRectSnapController::DecideSnap() {
  // A running move keeps its target, but the focus still follows the content. After an arrow press
  // it can therefore return to the old element until the content crosses into the next window.
  if (lerping || holdingRect) {
    SetCurrentCharacter();
    return;
  }
  const float speed = horizontalList ? scrollRect->velocity().x : scrollRect->velocity().y;
  if (!std::isnan(speed) && std::fabs(speed) < kSnapBelowSpeed) SetLerpPositionToClosestSnapPoint();
  else SetCurrentCharacter();
}

// Full focus scale at the element's rest position, falling linearly to the
// unfocused scale one pitch away.
float ScrollRectSnapController::ScaleAt(float distance) const {
  const float focused = focusedElementScale, unfocused = unfocusedElementsScale;
  const float pitch = std::fabs(2 * currentCharCheckTemp);
  // With scales 1 and 0.6 and a pitch of 120, a distance of 60 gives |60 * 0.4 / 120 - 1| = 0.8,
  // and a distance of 120 gives 0.6.
  return std::max(unfocused, std::fabs(distance * (focused - unfocused) / pitch - focused));
}

void ScrollRectSnapController::ScaleFocusedElements() {
  const int c = currentCharacter, n = count();
  if (c < 0 || c >= n) return;
  const float rest = snapPositions[c], pitch = 2 * currentCharCheckTemp;
  // A vertical carousel's position runs against its snap positions.
  const float p = horizontalList ? ContentPosition() : -ContentPosition();
  const float here = ScaleAt(std::fabs(rest - p));
  const float previous = ScaleAt(std::fabs(rest + pitch - p));
  const float next = ScaleAt(std::fabs(rest - pitch - p));
  // The ends have one neighbour each. A lone element takes the first branch, and its missing
  // neighbour is ignored by the range check in SetElementScale.
  if (c == 0) {
    SetElementScale(0, here);
    SetElementScale(1, next);
  } else if (c == n - 1) {
    SetElementScale(n - 2, previous);
    SetElementScale(n - 1, here);
  } else {
    SetElementScale(c - 1, previous);
    SetElementScale(c, here);
    SetElementScale(c + 1, next);
  }
}

void ScrollRectSnapController::SetElementScale(int element, float scale) {
  if (element < 0 || element >= count()) return;
  if (SceneObject* o = listOfCharacters[element].get()) o->setLocalScale({scale, scale, 1});
}

void ScrollRectSnapController::MoveTowardsTarget() {
  if (!lerping) return;
  // The share is clamped so that a speed above 1 cannot overshoot. At 0.2, a distance of 100
  // becomes 80, then 64, and drops below the arrival limit after 21 frames.
  const Vec3 moved = Vec3::Lerp(object().localPosition(), newLerpPosition, std::clamp(lerpingSpeed, 0.0f, 1.0f));
  object().setLocalPosition(moved);
  if (Vec3::Distance(moved, newLerpPosition) >= kArrivedWithin) return;
  object().setLocalPosition(newLerpPosition);
  // Leftover scroll speed would carry the content off the position it has just reached.
  scrollRect->setVelocity({0, 0});
  lerping = false;
  // Per-frame scaling touches only the focused element and its neighbours, so elements passed
  // quickly could keep an in-between scale without this reset.
  for (int i = 0; i < count(); ++i)
    if (i != currentCharacter) SetElementScale(i, unfocusedElementsScale);
}

void ScrollRectSnapController::UpdateArrows() {
  const float p = ContentPosition(), halfGap = spacing / 2;
  // Half a gap of tolerance keeps an arrow off when the content rests almost at its end. With
  // positions 120 to -120 and spacing 20, the arrow towards the last position works above -110 and
  // the other below 110.
  const bool beforeLastEnd = p > snapPositions.back() + halfGap;
  const bool pastFirstEnd = p < snapPositions.front() - halfGap;
  // In a vertical list the last snap position shows the first element, so the two arrows trade
  // roles.
  SceneObject* towardsLast = horizontalList ? forwardButton.get() : backwardButton.get();
  SceneObject* towardsFirst = horizontalList ? backwardButton.get() : forwardButton.get();
  if (beforeLastEnd) SetButtonActive(towardsLast);
  else SetButtonInactive(towardsLast);
  if (pastFirstEnd) SetButtonActive(towardsFirst);
  else SetButtonInactive(towardsFirst);
}

void ScrollRectSnapController::SetButtonActive(SceneObject* button) {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->setColor({1, 1, 1, 1});
  if (auto* b = button->GetComponent<Button>()) b->setInteractable(true);
}

void ScrollRectSnapController::SetButtonInactive(SceneObject* button) {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->setColor({1, 1, 1, 0.3f});
  if (auto* b = button->GetComponent<Button>()) b->setInteractable(false);
}

void ScrollRectSnapController::BackwardButtonPressed() {
  // Ignored at the first element and during the lock, so quick presses do not queue up steps.
  if (currentCharacter - 1 < 0 || buttonPressed) return;
  StepTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (currentCharacter >= count() - 1 || buttonPressed) return;
  StepTo(currentCharacter + 1);
}

void ScrollRectSnapController::StepTo(int element) {
  if (element < 0 || element >= static_cast<int>(snapPositions.size())) return;
  buttonPressed = true;
  currentCharacter = element;
  const Vec3 q = object().localPosition();
  // The coordinate across the list is kept. In a vertical list the index is mirrored: of three
  // elements, element 0 rests at snap position 2.
  newLerpPosition = horizontalList ? Vec3{snapPositions[element], q.y, 0}
                                   : Vec3{q.x, snapPositions[count() - 1 - element], 0};
  lerping = true;
  StartRoutine("ButtonPressed");
}

// While the lock lasts, the touch of the arrow press itself does not stop the move.
TimedRoutine ScrollRectSnapController::ButtonPressed() {
  co_await WaitForSeconds(kArrowLockSeconds);
  buttonPressed = false;
}
