/*
 * Loads the "Splash" scene when the registered operation LoadSpashScreen is invoked.
 */
#include "game/menus/IntroLoading.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

TIDY_REGISTER_COMPONENT(IntroLoading, t) { t.Operation("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { Engine::Current().LoadScene("Splash"); }
