// Test support for the file group: the file, buffer and data-structure builtins registered over a
// game folder and save area of the test's own, the consoles recorded, and what the builtins
// leave open or made (files, the ini document, buffers, structures) freed after each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/file_builtins.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ini_file.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"

class FileGroupFixture : public builtin_test::BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        InitFileFunctions();
        InitBufferFunctions();
        InitDataStructuresFunctions();
    }
    void TearDown() override {
        FINALIZE_Function_File();
        delete g_IniBuiltins.iniFile;
        g_IniBuiltins.iniFile = nullptr;
        FreeAllBuffers();
        FreeAllDataStructures();
        g_DataStructures.maps.used = g_DataStructures.lists.used = 0;
        BuiltinTest::TearDown();
    }
    static double N(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return builtin_test::NumberOf(Call(name, args));
    }
    static std::string T(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return builtin_test::TextOf(Call(name, args));
    }

    FileAreas areas;
    ConsoleCapture consoles;
};
