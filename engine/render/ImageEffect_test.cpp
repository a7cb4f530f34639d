#include "engine/render/ImageEffect.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

// A dark 9 x 9 picture with a white column at x = 8.
Image Picture() {
  Image p;
  p.width = p.height = 9;
  p.rgba.assign(9 * 9 * 4, 0);
  for (int y = 0; y < 9; ++y) {
    for (int c = 0; c < 4; ++c) p.rgba[static_cast<size_t>((y * 9 + 8) * 4 + c)] = 255;
  }
  return p;
}

TEST(ImageEffectTest, TheRadialBlurSmearsTowardsTheCentreAndCopiesWhenIdle) {
  Graphics::ResetForTests();
  const Image source = Picture();
  Image out;
  Graphics::RadialBlur(source, out, Vector4(0, 1, 0.5f, 0.5f));
  EXPECT_EQ(out.rgba, source.rgba) << "no sample distance: a copy";
  Graphics::RadialBlur(source, out, Vector4(1, 2, 0, 0.5f));  // centred on the left edge
  const auto at = [&](int x, int y) { return out.rgba[static_cast<size_t>((y * 9 + x) * 4)]; };
  EXPECT_LT(at(8, 4), 255) << "the column is spread...";
  EXPECT_EQ(at(0, 4), 0) << "...not to the centre itself";
  Material blur(Shader::Find("Hidden/RadialBlur"), "blur");
  blur.SetVector(Material::PropertyToID("_Parameters"), Vector4(1, 2, 0, 0.5f));
  Image viaMaterial;
  Graphics::Blit(source, viaMaterial, blur);
  EXPECT_EQ(viaMaterial.rgba, out.rgba) << "the built-in shader's pass";
  Material plain(Shader::Find("Unlit/Color"), "plain");
  Graphics::Blit(source, viaMaterial, plain);
  EXPECT_EQ(viaMaterial.rgba, source.rgba) << "another shader copies";
  ASSERT_EQ(Graphics::blits().size(), 2u);
  EXPECT_EQ(Graphics::blits()[0].shader, "Hidden/RadialBlur");
  EXPECT_EQ(Graphics::blits()[0].parameters.x, 1);
  Graphics::ResetForTests();
}

}  // namespace
}  // namespace Engine
