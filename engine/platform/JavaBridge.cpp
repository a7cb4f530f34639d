#include "engine/platform/JavaBridge.h"

#include <sys/utsname.h>

#include <mutex>

#include "engine/platform/Crypto.h"
#include "engine/platform/Prefs.h"

namespace Engine {

namespace {

// The desktop's stand-in objects.
constexpr JavaObject kActivity{1};
constexpr JavaObject kContentResolver{2};
constexpr JavaObject kVibrator{3};

std::string ArgCode(const JavaArg& arg) {
  struct Visitor {
    std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
    std::string operator()(bool) const { return "Z"; }
    std::string operator()(std::int32_t) const { return "I"; }
    std::string operator()(std::int64_t) const { return "J"; }
    std::string operator()(const std::vector<std::int64_t>&) const { return "[J"; }
    std::string operator()(JavaObject) const { return "Ljava/lang/Object;"; }
  };
  return std::visit(Visitor{}, arg);
}

template <class T>
T Expect(const JavaResult& result, const std::string& what) {
  if (const T* value = std::get_if<T>(&result)) return *value;
  throw JavaException("java.lang.ClassCastException: unexpected result type of " + what);
}

[[noreturn]] void NoClass(const std::string& className) {
  throw JavaException("java.lang.ClassNotFoundException: " + className);
}

[[noreturn]] void NoMethod(const std::string& method, const std::string& signature) {
  throw JavaException("java.lang.NoSuchMethodError: no method with name='" + method + "' signature='" +
                      signature + "'");
}

std::mutex g_BridgeMutex;
std::shared_ptr<JavaBridge> g_Bridge;

}  // namespace

std::string JavaBridge::TypeCode(JavaType type) {
  switch (type) {
    case JavaType::Void: return "V";
    case JavaType::String: return "Ljava/lang/String;";
    case JavaType::Boolean: return "Z";
    case JavaType::Int: return "I";
    case JavaType::Object: return "Ljava/lang/Object;";
  }
  return "V";
}

std::string JavaBridge::Signature(const JavaArgs& args, JavaType result) {
  std::string s = "(";
  for (const JavaArg& arg : args) s += ArgCode(arg);
  return s + ")" + TypeCode(result);
}

void JavaBridge::CallVoid(JavaObject target, const std::string& method, const JavaArgs& args) {
  Call(target, method, Signature(args, JavaType::Void), args);
}

std::string JavaBridge::CallString(JavaObject target, const std::string& method, const JavaArgs& args) {
  return Expect<std::string>(Call(target, method, Signature(args, JavaType::String), args), method);
}

bool JavaBridge::CallBool(JavaObject target, const std::string& method, const JavaArgs& args) {
  return Expect<bool>(Call(target, method, Signature(args, JavaType::Boolean), args), method);
}

std::int32_t JavaBridge::CallInt(JavaObject target, const std::string& method, const JavaArgs& args) {
  return Expect<std::int32_t>(Call(target, method, Signature(args, JavaType::Int), args), method);
}

JavaObject JavaBridge::CallObject(JavaObject target, const std::string& method, const JavaArgs& args) {
  return Expect<JavaObject>(Call(target, method, Signature(args, JavaType::Object), args), method);
}

std::string JavaBridge::CallStaticString(const std::string& className, const std::string& method,
                                         const JavaArgs& args) {
  return Expect<std::string>(CallStatic(className, method, Signature(args, JavaType::String), args), method);
}

std::int32_t JavaBridge::GetStaticInt(const std::string& className, const std::string& field) {
  return Expect<std::int32_t>(GetStatic(className, field, JavaType::Int), field);
}

JavaObject JavaBridge::GetStaticObject(const std::string& className, const std::string& field) {
  return Expect<JavaObject>(GetStatic(className, field, JavaType::Object), field);
}

// ---- the desktop -------------------------------------------------------------------------

JavaObject DesktopJavaBridge::New(const std::string& className, const JavaArgs&) { NoClass(className); }

JavaResult DesktopJavaBridge::Call(JavaObject target, const std::string& method, const std::string& signature,
                                   const JavaArgs& args) {
  if (target == kActivity && method == "getContentResolver" && args.empty()) return kContentResolver;
  if (target == kActivity && method == "getSystemService" && args.size() == 1 &&
      std::get_if<std::string>(&args[0]) != nullptr && std::get<std::string>(args[0]) == "vibrator") {
    return kVibrator;
  }
  // The desktop has no motor: every vibration call is accepted and does nothing.
  if (target == kVibrator && (method == "vibrate" || method == "cancel")) return std::monostate{};
  NoMethod(method, signature);
}

JavaResult DesktopJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                         const std::string& signature, const JavaArgs& args) {
  if (className != "android.provider.Settings$Secure") NoClass(className);
  if (method != "getString" || args.size() != 2) NoMethod(method, signature);
  const auto* name = std::get_if<std::string>(&args[1]);
  if (name != nullptr && *name == "android_id") return AndroidId();
  return std::string();
}

JavaResult DesktopJavaBridge::GetStatic(const std::string& className, const std::string& field, JavaType) {
  if (className == PlayerClass && field == CurrentActivityField) return kActivity;
  NoClass(className);
}

std::string DesktopJavaBridge::AndroidId() {
  std::string id = Prefs::GetString(AndroidIdKey);
  if (id.size() == 32) return id;
  id = Crypto::HexLower(Crypto::RandomBytes(16));
  Prefs::SetString(AndroidIdKey, id);
  return id;
}

// ---- the installed bridge ------------------------------------------------------------------

JavaBridge& Android::Bridge() {
  std::lock_guard lock(g_BridgeMutex);
  if (!g_Bridge) g_Bridge = std::make_shared<DesktopJavaBridge>();
  return *g_Bridge;
}

void Android::SetBridge(std::shared_ptr<JavaBridge> bridge) {
  std::lock_guard lock(g_BridgeMutex);
  g_Bridge = std::move(bridge);
}

std::string Android::DeviceModel() {
  utsname name{};
  if (uname(&name) != 0) return "Desktop";
  return std::string(name.sysname) + " " + name.machine;
}

}  // namespace Engine
