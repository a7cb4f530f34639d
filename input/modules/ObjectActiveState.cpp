/*
 * Records which objects below a root are active and sets them back later. Save walks the hierarchy
 * into a tree of State records and keeps it as XML text in _Data; Restore reads that text and
 * walks both trees together, pairing children by name. Both first make the component's own object
 * the root if none is set.
 */
#include "input/modules/ObjectActiveState.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/SaveUtil.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::Modules {

using State = ObjectActiveState::State;

void State::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const {
  e.AppendChild(s.Create("N", Name));
  e.AppendChild(s.Create("IA", IsActive));
  e.AppendChild(s.Create("Cs", Childs));
}

void State::Save(IO::BinarySaveStream& s) const {
  s.Write(Name);
  s.Write(IsActive);
  s.Write(Childs);
}

void State::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  // Tags are matched by name, so their order is free, unknown ones are skipped, and a missing one
  // leaves its field unchanged.
  for (IO::IXmlElement& c : e.Children()) {
    if (c.Name() == "N") {
      Name = s.ReadString(c);
    } else if (c.Name() == "IA") {
      IsActive = s.ReadBoolean(c);
    } else if (c.Name() == "Cs") {
      Childs = s.ReadSavableArray<State>(c, &State::CreateState);
    }
  }
}

void State::Load(IO::BinaryLoadStream& s) {
  // The binary form has no tags, so the reads must keep the order of the writes in Save. A missing
  // string becomes an empty name.
  Name = s.ReadString().value_or(std::string());
  IsActive = s.ReadBoolean();
  Childs = s.ReadSavableArray<State>(&State::CreateState);
}

void ObjectActiveState::ValidateRoot() {
  if (!Root) Root = &gameObject();
}

void ObjectActiveState::AddChild(State& parentState, Engine::Transform& parent) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Engine::Transform* child = parent.GetChild(i);
    auto state = State::CreateState();
    state->Name = child->gameObject().Name();
    state->IsActive = child->gameObject().ActiveSelf();
    AddChild(*state, *child);
    parentState.Childs.push_back(std::move(state));
  }
}

void ObjectActiveState::Save() {
  ValidateRoot();
  State top;
  // Stored only as information: Restore applies the top record to Root without comparing names.
  top.Name = name();
  top.IsActive = Root->ActiveSelf();
  AddChild(top, Root->transform());
  _Data = IO::SaveUtil::SaveToXmlContent(top);
}

bool ObjectActiveState::Restore() {
  ValidateRoot();
  // Nothing has been saved yet, which counts as success.
  if (_Data.empty()) return true;
  State top;
  try {
    // The whole text is read before an object is touched, so a failed load leaves the scene as it
    // was.
    IO::SaveUtil::LoadFromXmlContent(top, _Data);
  } catch (const std::exception& e) {
    Engine::Log::Error("ObjectActiveState of '" + gameObject().Name() + "' cannot restore: " + e.what());
    return false;
  }
  Restore(top, Root->transform());
  return true;
}

void ObjectActiveState::Restore(const State& parentState, Engine::Transform& parent) {
  for (const std::shared_ptr<State>& childState : parentState.Childs) {
    if (!childState) continue;
    for (int i = 0; i < parent.childCount(); ++i) {
      Engine::Transform* child = parent.GetChild(i);
      // A saved child that no longer exists is passed over, and a child without a record keeps its
      // state.
      if (child->gameObject().Name() != childState->Name) continue;
      Restore(*childState, *child);
      break;
    }
  }
  Engine::SceneObject& object = parent.gameObject();
  // Children come first, so their flags are already in place when the parent is switched.
  if (object.ActiveSelf() != parentState.IsActive) object.SetActive(parentState.IsActive);
}

}  // namespace Tarvo::Framework::Modules
