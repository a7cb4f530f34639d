/*
 * Sets both process-wide switches to false, so no test inherits another one's setting.
 */
#include "io/IoReset.h"

#include "io/SecurePlayerPrefs.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO {

void ResetForTests() {
  XmlSaveStream::SetUseBigValueName(false);
  SecurePlayerPrefs::SetHasBeenEdited(false);
}

}  // namespace Tarvo::Framework::IO
