// Test support: extension packages installed as the game-data loader would install them, prepared
// against the test library (libzvtestext.so, built into the test programs' folder), and what that
// library saw, read through its own handle.
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runner/core/extension_functions.h"
#include "runner/core/extension_package.h"
#include "runner/core/native_calls.h"
#include "runner/platform/paths.h"
#include "runner/run/extensions.h"
#include "tests/extension_library/seen_record.h"

namespace test_extensions {

constexpr char kLibrary[] = "libzvtestext.so";

struct Function {
    const char* name;
    const char* external;
    int32_t id;
    int32_t argc = 0;
    std::vector<int32_t> types = {};
    int32_t returnType = CExtensionFunction::kNumber;
};
struct Option {
    const char* name;
    const char* value;
    int32_t kind;
};
struct Package {
    const char* name;
    const char* folder = "ext";
    const char* file = kLibrary;
    std::vector<Function> functions = {};
    std::vector<Option> options = {};
    const char* init = nullptr;
    const char* final = nullptr;
};

// The packages in the table (in order) and prepared; forgotten with the native records afterwards.
class Scope {
public:
    explicit Scope(const std::vector<Package>& packages) {
        Extension_Init();
        for (const Package& wanted : packages) {
            auto* package = new CExtensionPackage();
            package->SetName(wanted.name);
            package->SetFolder(wanted.folder);
            package->SetIncludesCount(1);
            CExtensionFile* file = package->GetIncludesFile(0);
            file->SetFileName(wanted.file);
            file->SetFunction_Init(wanted.init);
            file->SetFunction_Final(wanted.final);
            file->SetFunctionsCount(static_cast<int32_t>(wanted.functions.size()));
            for (size_t i = 0; i < wanted.functions.size(); ++i) {
                const Function& f = wanted.functions[i];
                CExtensionFunction* function = file->GetFunction(static_cast<int32_t>(i));
                function->SetName(f.name);
                function->SetExternalName(f.external);
                function->SetId(f.id);
                function->SetKind(CExtensionFunction::kCDeclKind);
                function->SetArgCount(f.argc);
                for (size_t a = 0; a < f.types.size(); ++a)
                    function->SetArgType(static_cast<int32_t>(a), f.types[a]);
                function->SetReturnType(f.returnType);
            }
            package->SetOptionsCount(static_cast<int32_t>(wanted.options.size()));
            for (size_t i = 0; i < wanted.options.size(); ++i) {
                CExtensionOption* option = package->GetOption(static_cast<int32_t>(i));
                option->SetName(wanted.options[i].name);
                option->SetValue(wanted.options[i].value);
                option->SetKind(wanted.options[i].kind);
            }
            g_Extensions.packages.push_back(package);
        }
        EXPECT_TRUE(Extension_Prepare());
    }
    ~Scope() {
        Extension_Init();
        DLL_Reset();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// The path the engine loads the test library from: the program's folder.
inline std::string LibraryPath() {
    std::string exe = GetExeName();
    return exe.substr(0, exe.rfind('/') + 1) + kLibrary;
}

// What the library saw (its exported record).
using Seen = SeenRecord;
// The library's record, the library kept loaded for the test's duration; null when it cannot load.
inline Seen* LibrarySeen() {
    static void* handle = dlopen(LibraryPath().c_str(), RTLD_NOW);
    return handle != nullptr ? static_cast<Seen*>(dlsym(handle, "zvt_seen")) : nullptr;
}

}  // namespace test_extensions
