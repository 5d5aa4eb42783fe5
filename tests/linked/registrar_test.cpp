#include "platform/registrar.h"
#include "platform/result.h"
#include "tests/support/registry.h"
#include "tests/support/test.h"

#include <string>

namespace {

struct Scratch {
    Scratch() {
        DeleteClassKey(L"Scratch");
        registrar.AddReplacement(L"Name", L"50%''s");
    }
    ~Scratch() { DeleteClassKey(L"Scratch"); }

    HRESULT Run(const std::wstring& script, BOOL bRegister) const {
        return ResultOf([&] {
            registrar.Run(script, bRegister);
            return S_OK;
        });
    }

    CRegistrar registrar;
};

} // namespace

TEST_CASE_FIXTURE(Scratch,
                  "a script's quotes, replacements and keywords are read as the format has them") {
    REQUIRE(Run(L"hkcr { noremove Scratch { 'a }' = S '%NAME% 100%%' { VAL 'val' = s '' } } }\r\n"
                L"HKEY_CLASSES_ROOT\t{ Scratch { {1} = s '''' } }",
                TRUE) == S_OK);
    CHECK(ListClasses(L"Scratch") ==
          RegistryLines{L"Scratch", L"Scratch\\a }", L"Scratch\\a } =50%'s 100%",
                        L"Scratch\\a } val=", L"Scratch\\{1}", L"Scratch\\{1} ='"});
}

TEST_CASE_FIXTURE(
    Scratch,
    "removal takes what the script wrote, and leaves NoRemove keys and what others added") {
    const std::wstring script =
        L"HKCR { Scratch { NoRemove Kept { val Ours = s '1' Gone = s '2' { Child } }"
        L" Shared = s '3' ForceRemove Forced { NoRemove Inner } } }";
    REQUIRE(Run(script, TRUE) == S_OK);
    SetClassValue(L"Scratch\\Shared", L"Theirs", L"4");

    for (int time = 0; time < 2; ++time) {
        CHECK(Run(script, FALSE) == S_OK);
        CHECK(ListClasses(L"Scratch") ==
              RegistryLines{L"Scratch", L"Scratch\\Kept", L"Scratch\\Shared",
                            L"Scratch\\Shared Theirs=4", L"Scratch\\Forced",
                            L"Scratch\\Forced\\Inner"});
    }
}

TEST_CASE_FIXTURE(Scratch, "a malformed script fails before anything is written") {
    for (const std::wstring script : {
             L"",
             L"HKXX { Scratch }",
             L"HKCR Scratch",
             L"HKCR { Scratch",
             L"HKCR { Scratch } }",
             L"HKCR { Scratch = s 'open }",
             L"HKCR { Scratch = s bare }",
             L"HKCR { Scratch = q '1' }",
             L"HKCR { Scratch { val Name } }",
             L"HKCR { Scratch { NoRemove } }",
             L"HKCR { Scratch { Delete Key } }",
             L"HKCR { Scratch { ForceRemove '' } }",
             L"HKCR { Scratch { 'a\\b' } }",
             L"HKCR { Scratch = s '%Unknown%' }",
             L"HKCR { Scratch = s '%Name' }",
         }) {
        CAPTURE(script);
        CHECK(FAILED(Run(script, TRUE)));
        CHECK(ListClasses(L"Scratch").empty());
    }
}
