#pragma once

#include "platform/registry_script.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// Writes what a registry script describes, or removes it again. Every failure is thrown. A script
// is read to its end before the registry is touched, so a malformed one changes nothing.
class CRegistrar {
public:
    // `name` must outlive the registrar. Of two replacements with one name, the first counts.
    void AddReplacement(std::wstring_view name, std::wstring text);

    // Adds "Module" and "Module_Raw": the DLL's path, as it must stand between quotes and as it is.
    void AddModuleReplacements();

    // Removal takes out the script's values and then those of its keys that are left empty, so
    // whatever others have added stays, and so does every NoRemove key.
    void Run(std::wstring_view script, BOOL bRegister) const;

    // Runs the DLL's "REGISTRY" resource of that id.
    void RunResource(UINT id, BOOL bRegister) const;

private:
    std::vector<Replacement> m_replacements;
};
