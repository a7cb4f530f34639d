#include "text/PersianTextFieldConverter.h"
#include <gtest/gtest.h>
