// Registration of the DLL's own type library. Both functions throw on failure.
#pragma once

void RegisterModuleTypeLibrary();
void UnregisterModuleTypeLibrary();
