// ObjectActiveState: saves the own active flags of a hierarchy under Root (its
// own object when unset) as XML text in _Data, and puts them back: children are
// found by name, vanished ones skipped, new ones left alone. Restore parses the
// whole text before touching anything: XML that does not read (malformed, nested
// deeper than the reader allows) logs an error and changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "io/IStreamable.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class ObjectActiveState : public Engine::Component {
 public:
  // Saved form: "N" name, "IA" own active flag, "Cs" child records (XML and binary alike, in this order).
  class State : public IO::IStreamable {
   public:
    std::string Name;
    bool IsActive = false;
    std::vector<std::shared_ptr<State>> Childs;

    static std::shared_ptr<State> CreateState() { return std::make_shared<State>(); }
    void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
    void Save(IO::BinarySaveStream& stream) const override;
    void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
    void Load(IO::BinaryLoadStream& stream) override;
  };

  Engine::Ref<Engine::SceneObject> Root;

  const std::string& Data() const { return _Data; }
  void SetData(std::string data) { _Data = std::move(data); }

  void Save();
  // False when _Data did not read (logged); nothing was changed then.
  bool Restore();
  void ValidateRoot();
  static void AddChild(State& parentState, Engine::Transform& parent);
  static void Restore(const State& parentState, Engine::Transform& parent);

 private:
  std::string _Data;
};

}  // namespace Tarvo::Framework::Modules
