// UIDialog: the base of the game's dialogs, an in/out dialog with its in and out
// animations (see InOutAnimated).
#pragma once

#include "game/pages/InOutAnimated.h"
#include "ui/pages/InOutPage.h"

class UIDialog : public InOutAnimated<Tarvo::Framework::UI::InOutDialog> {};
