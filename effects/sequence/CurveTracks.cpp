#include "effects/sequence/CurveTracks.h"
