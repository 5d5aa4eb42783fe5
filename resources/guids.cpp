// Defines the ids that the headers only declare and that no library of the toolchain supplies.

#include <windows.h>

#include <propsys.h>

// Every id declared from here on is also defined.
#include <initguid.h>

#include <propkeydef.h>

#include <functiondiscoverykeys_devpkey.h>
#include <mmdeviceapi.h>

#include "resources/type_library.h"
