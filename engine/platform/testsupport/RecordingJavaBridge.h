// A Java bridge for tests that drives the Android branches: it reports Android
// (unless told otherwise), records every call as one line in order, and answers
// through Answer (none: the result type's empty value; a made-up object for
// New). Lines: "new <class> <signature>", "call #<id> <method> <signature> <args>",
// "static <class>.<method> <signature> <args>", "get <class>.<field>",
// "release #<id>"; args are joined with ',' (strings as they are).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace Engine::Testing {

class RecordingJavaBridge final : public JavaBridge {
 public:
  struct Request {
    std::string kind;  // "new", "call", "static", "get"
    JavaObject target;
    std::string className;
    std::string name;  // method or field
    std::string signature;
    JavaArgs args;
  };
  // Returns the answer, or throws (a JavaException) to fail the call.
  using Answerer = std::function<JavaResult(const Request&)>;

  bool android = true;
  Answerer Answer;
  std::vector<std::string> calls;

  bool IsAndroid() const override { return android; }

  JavaObject New(const std::string& className, const JavaArgs& args) override {
    calls.push_back("new " + className + " " + Signature(args, JavaType::Void));
    if (Answer) {
      JavaResult r = Answer(Request{"new", {}, className, "", Signature(args, JavaType::Void), args});
      if (const auto* o = std::get_if<JavaObject>(&r)) return *o;
    }
    return JavaObject{++nextId_};
  }
  JavaResult Call(JavaObject target, const std::string& method, const std::string& signature,
                  const JavaArgs& args) override {
    calls.push_back("call #" + std::to_string(target.id) + " " + method + " " + signature + " " + Join(args));
    return Reply(Request{"call", target, "", method, signature, args}, signature);
  }
  JavaResult CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                        const JavaArgs& args) override {
    calls.push_back("static " + className + "." + method + " " + signature + " " + Join(args));
    return Reply(Request{"static", {}, className, method, signature, args}, signature);
  }
  JavaResult GetStatic(const std::string& className, const std::string& field, JavaType type) override {
    calls.push_back("get " + className + "." + field);
    return Reply(Request{"get", {}, className, field, TypeCode(type), {}}, ")" + TypeCode(type));
  }
  void Release(JavaObject object) override {
    if (object) calls.push_back("release #" + std::to_string(object.id));
  }

 private:
  JavaResult Reply(const Request& request, const std::string& signature) {
    if (Answer) return Answer(request);
    const std::string result = signature.substr(signature.find(')') + 1);
    if (result == "Z") return false;
    if (result == "I") return std::int32_t{0};
    if (result == "Ljava/lang/String;") return std::string();
    if (result == "Ljava/lang/Object;") return JavaObject{++nextId_};
    return std::monostate{};
  }
  static std::string Join(const JavaArgs& args) {
    std::string s;
    for (const JavaArg& a : args) {
      if (!s.empty()) s += ",";
      if (const auto* t = std::get_if<std::string>(&a)) s += *t;
      else if (const auto* b = std::get_if<bool>(&a)) s += *b ? "true" : "false";
      else if (const auto* i = std::get_if<std::int32_t>(&a)) s += std::to_string(*i);
      else if (const auto* l = std::get_if<std::int64_t>(&a)) s += std::to_string(*l);
      else if (const auto* v = std::get_if<std::vector<std::int64_t>>(&a)) {
        s += "[";
        for (std::size_t k = 0; k < v->size(); ++k) s += (k ? " " : "") + std::to_string((*v)[k]);
        s += "]";
      } else if (const auto* o = std::get_if<JavaObject>(&a)) s += "#" + std::to_string(o->id);
    }
    return s;
  }

  std::int64_t nextId_ = 100;
};

}  // namespace Engine::Testing
