// Resets the process-wide state of the save streams and helpers (the long
// attribute names switch and the encrypted store's edited flag), for tests.
#pragma once

namespace Tarvo::Framework::IO {

void ResetForTests();

}  // namespace Tarvo::Framework::IO
