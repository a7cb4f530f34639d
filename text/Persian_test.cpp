#include "text/Persian.h"
#include <gtest/gtest.h>
