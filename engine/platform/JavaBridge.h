// The Java bridge: how the framework reaches Android services the engine does not
// offer. A Java object is a handle (0 is null); methods are called by name with an
// argument list, and each call's JNI signature is derived from the types of the
// arguments and of the result asked for ("(Ljava/lang/String;)Z" for a String in
// and a boolean out), so argument and result types are part of the call.
//
// Android::Bridge() is the desktop bridge unless a test installs another. The
// desktop stands in for a device without the maker's helper class: it reports a
// platform other than Android, gives a current activity whose content resolver
// answers "android_id" with a random id made once and kept in the preference
// store (never anything of the machine), and a vibrator that does nothing. Any
// other class, method or field is the bridge's error (JavaException), thrown to
// the caller as a device's bridge would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Engine {

// An error of the Java side (missing class, method or field; a Java exception).
class JavaException : public Exception {
 public:
  using Exception::Exception;
};

struct JavaObject {
  std::int64_t id = 0;  // 0: null
  explicit operator bool() const { return id != 0; }
  friend bool operator==(JavaObject, JavaObject) = default;
};

using JavaArg = std::variant<std::string, bool, std::int32_t, std::int64_t, std::vector<std::int64_t>, JavaObject>;
using JavaArgs = std::vector<JavaArg>;

enum class JavaType { Void, String, Boolean, Int, Object };
using JavaResult = std::variant<std::monostate, std::string, bool, std::int32_t, JavaObject>;

class JavaBridge {
 public:
  // The Java class of the engine's Android player and its field holding the activity.
  static constexpr const char* PlayerClass = "org.wordgame.engine.PlayerActivity";
  static constexpr const char* CurrentActivityField = "currentActivity";

  virtual ~JavaBridge() = default;

  // True when the engine reports the Android platform.
  virtual bool IsAndroid() const = 0;
  virtual JavaObject New(const std::string& className, const JavaArgs& args) = 0;
  virtual JavaResult Call(JavaObject target, const std::string& method, const std::string& signature,
                          const JavaArgs& args) = 0;
  virtual JavaResult CallStatic(const std::string& className, const std::string& method,
                                const std::string& signature, const JavaArgs& args) = 0;
  virtual JavaResult GetStatic(const std::string& className, const std::string& field, JavaType type) = 0;
  // Ends a handle taken from the bridge; a null handle is ignored.
  virtual void Release(JavaObject object) = 0;

  // "(args)result" in JNI form.
  static std::string Signature(const JavaArgs& args, JavaType result);
  static std::string TypeCode(JavaType type);

  // Typed forms: the signature from the arguments and the result type; a result
  // of another type than asked is a JavaException.
  void CallVoid(JavaObject target, const std::string& method, const JavaArgs& args = {});
  std::string CallString(JavaObject target, const std::string& method, const JavaArgs& args = {});
  bool CallBool(JavaObject target, const std::string& method, const JavaArgs& args = {});
  std::int32_t CallInt(JavaObject target, const std::string& method, const JavaArgs& args = {});
  JavaObject CallObject(JavaObject target, const std::string& method, const JavaArgs& args = {});
  std::string CallStaticString(const std::string& className, const std::string& method, const JavaArgs& args = {});
  std::int32_t GetStaticInt(const std::string& className, const std::string& field);
  JavaObject GetStaticObject(const std::string& className, const std::string& field);
};

// The desktop's bridge (see the top of this file).
class DesktopJavaBridge final : public JavaBridge {
 public:
  // The preference key of the made-up "android_id".
  static constexpr const char* AndroidIdKey = "engine.android_id";

  bool IsAndroid() const override { return false; }
  JavaObject New(const std::string& className, const JavaArgs& args) override;
  JavaResult Call(JavaObject target, const std::string& method, const std::string& signature,
                  const JavaArgs& args) override;
  JavaResult CallStatic(const std::string& className, const std::string& method, const std::string& signature,
                        const JavaArgs& args) override;
  JavaResult GetStatic(const std::string& className, const std::string& field, JavaType type) override;
  void Release(JavaObject) override {}

  // Made on first use: 16 random bytes as 32 lower-case hex digits, kept in the store.
  static std::string AndroidId();
};

class Android {
 public:
  static JavaBridge& Bridge();
  // nullptr restores the desktop bridge.
  static void SetBridge(std::shared_ptr<JavaBridge> bridge);
  // The device's model name as reports name it ("Linux x86_64" on the desktop).
  static std::string DeviceModel();
};

}  // namespace Engine
