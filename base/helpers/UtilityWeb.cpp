#include <string>

#include "base/helpers/Utility.h"
#include "engine/platform/Http.h"
#include "engine/platform/Regex.h"

namespace Tarvo::Framework {

std::string Utility::GetText(const Engine::WebRequest& webRequest) {
  return GetText(webRequest.Text(), webRequest.Bytes());
}

bool Utility::IsEmailValid(std::optional<std::string_view> email) {
  if (!email) return false;
  // The platform's expressions read \w, '$' and white space as the pattern was written for.
  static const Engine::Regex matcher(MatchEmailPattern());
  return matcher.IsMatch(*email);
}

}  // namespace Tarvo::Framework
