/*
 * Checks that the attribute can be held through its PropertyAttribute base and still gives back
 * the settings it was built with.
 */
#include "ui/widgets/PreviewSpriteAttribute.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tarvo::Framework::UI {
namespace {

TEST(PreviewSpriteAttributeTest, IsAPropertyAttributeThatKeepsItsSettings) {
  const std::unique_ptr<Engine::PropertyAttribute> attribute = std::make_unique<PreviewSpriteAttribute>(64, true);
  const auto* preview = dynamic_cast<const PreviewSpriteAttribute*>(attribute.get());
  // Ends the test on a failed cast, since the next lines dereference the pointer.
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Height(), 64);
  EXPECT_TRUE(preview->EntireTexture());
  EXPECT_FALSE(PreviewSpriteAttribute(0, false).EntireTexture());
}

}  // namespace
}  // namespace Tarvo::Framework::UI
