// UIPage: the base of the game's pages, an in/out page with its in and out
// animations (see InOutAnimated).
#pragma once

#include "game/pages/InOutAnimated.h"
#include "ui/pages/InOutPage.h"

class UIPage : public InOutAnimated<Tarvo::Framework::UI::InOutPage> {};
