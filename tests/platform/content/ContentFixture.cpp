/*
 * Makes the two test components known to content under fixed type and field names, and lets the
 * probe copy its label and peer as it wakes, so tests can tell values set before waking from later
 * ones.
 */
#include "tests/platform/content/ContentFixture.h"

void ContentProbe::Awake() {
  ++awakes;
  labelAtAwake = label;
  peerAtAwake = peer.get();
}

TIDY_REGISTER_COMPONENT(ContentPeer, t) {
  t.Field("value", &ContentPeer::value);
  t.Operation("Poke", &ContentPeer::Poke);
}

TIDY_REGISTER_COMPONENT(ContentProbe, t) {
  t.Field("count", &ContentProbe::count);
  t.Field("speed", &ContentProbe::speed);
  t.Field("flag", &ContentProbe::flag);
  t.Field("label", &ContentProbe::label);
  t.Field("size", &ContentProbe::size);
  t.Field("offset", &ContentProbe::offset);
  t.Field("tint", &ContentProbe::tint);
  t.Field("steps", &ContentProbe::steps);
  t.Field("mood", &ContentProbe::mood);
  t.Field("target", &ContentProbe::target);
  t.Field("peer", &ContentProbe::peer);
  t.Field("targets", &ContentProbe::targets);
  t.Field("picture", &ContentProbe::picture);
  t.Field("onClick", &ContentProbe::onClick);
  // Goes through the setter instead of the member, so volumeSets counts each time content sets it.
  t.Property<float>("volume", &ContentProbe::volume, &ContentProbe::setVolume);
}
