// ColorBank: a data asset of named colours (resource "ColorBank"), and ColorKey,
// which gives an element its colour from the bank by id, else by name. The bank
// is found once and cached; a missing asset gives an empty bank (never saved).
// Refresh colours the first target the key's Component allows, in the order text,
// selectable, image, outline, shadow, ToggleColor; a key matching no entry logs
// "invalid Color for ColorKey '<path>'" and leaves the element as it was. The
// editor's tooling fields (ClassName, Namespace, BuildPath, Advanced) are kept as
// data and not used here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Tarvo::Framework::UI {

class ColorKey;

class ColorBank {
 public:
  static constexpr const char* AssetName = "ColorBank";
  static constexpr const char* AssetPath = "Tarvo/Resources";
  static constexpr const char* AssetExtension = ".asset";

  struct ColorData {
    int Id = 0;
    std::string Name;
    Engine::UI::ColorBlock Color;
    std::shared_ptr<Engine::UI::Material> Material;  // shared, not copied, by Clone
    ColorData Clone() const { return *this; }
  };

  std::string ClassName = "Colors";
  std::string Namespace;
  std::string BuildPath = "Scripts";
  // Null: the bank holds no list at all (Refresh does nothing); empty: no colours.
  std::shared_ptr<std::vector<ColorData>> Colors;
  bool Advanced = false;

  static std::shared_ptr<ColorBank> Instance();
  static void UpdateScene();
  static void Refresh(ColorKey& ck);
  static const ColorData* FindColor(const std::vector<ColorData>& colors, int id);
  static const ColorData* FindColor(const std::vector<ColorData>& colors, const std::string& colorName);
  // The asset's enable hook: the largest id seen so far.
  void OnEnable();
  int GetNewColorId() { return ++_MaxColorId; }
  // The asset's destroy hook.
  void OnDestroy();
  static void ResetForTests();

 private:
  int _MaxColorId = 0;
  static std::shared_ptr<ColorBank> _Instance;
};

class ColorKey : public Engine::Component {
 public:
  enum class ComponentSelection { Auto = 0, Text = 1, Selectable = 2, Image = 3, ToggleColor = 4, Outline = 5, Shadow = 6 };

  int ColorId = 0;
  std::string ColorName;
  ComponentSelection Component = ComponentSelection::Auto;

  void Refresh() { ColorBank::Refresh(*this); }
  Engine::Component* GetTargetComponent() { return GetTargetComponent(Component, gameObject()); }
  // Auto: the first of text, selectable, image, ToggleColor, outline, shadow.
  static Engine::Component* GetTargetComponent(ComponentSelection cs, Engine::SceneObject& obj);

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace Tarvo::Framework::UI
