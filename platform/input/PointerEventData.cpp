/*
 * Converts the stored screen points to world points through Camera, afresh on each call.
 */
#include "platform/input/PointerEventData.h"

#include "platform/render/list/Camera.h"

Vec3 PointerEventData::WorldPosition(float depth) const { return Camera::ScreenToWorld(position, depth); }

Vec3 PointerEventData::PressWorldPosition(float depth) const { return Camera::ScreenToWorld(pressPosition, depth); }
