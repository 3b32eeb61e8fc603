// The version record that the executable carries, read back through the Windows version API.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Finds the running test executable's own path and loads its version resource into a buffer. Any
// failed step gives an empty vector, so the tests assert that it is not empty before they query
// it.
std::vector<char> OwnVersionRecord()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path too long for the buffer is cut and reported as MAX_PATH, so that length counts as a
    // failure, like 0.
    if (length == 0 || length == MAX_PATH)
        return {};
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &unused);
    if (size == 0)
        return {};
    std::vector<char> record(size);
    if (!GetFileVersionInfoA(path, 0, size, record.data()))
        return {};
    return record;
}

std::string VersionText(DWORD mostSignificant, DWORD leastSignificant)
{
    return std::to_string(HIWORD(mostSignificant)) + '.' + std::to_string(LOWORD(mostSignificant)) + '.'
        + std::to_string(HIWORD(leastSignificant)) + '.' + std::to_string(LOWORD(leastSignificant));
}

// The key is the full path of a field inside the record. A missing field and one of length zero
// both give nullopt.
std::optional<std::string> StringField(std::vector<char>& record, const std::string& key)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(record.data(), key.c_str(), &value, &length) || length == 0)
        return std::nullopt;
    // The pointer leads into the record's buffer; the returned string is a copy that can outlive
    // it.
    return std::string(static_cast<const char*>(value));
}

TEST(VersionRecord, FixedPartCarriesFileAndProductVersion)
{
    std::vector<char> record = OwnVersionRecord();
    ASSERT_FALSE(record.empty()) << "the executable carries no version record";
    void* block = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\", &block, &size));
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(block);

    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(VersionText(fixed.dwFileVersionMS, fixed.dwFileVersionLS), "1.0.0.7");
    EXPECT_EQ(VersionText(fixed.dwProductVersionMS, fixed.dwProductVersionLS), "1.0.0.0");
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionRecord, TextFieldsNameTheProduct)
{
    std::vector<char> record = OwnVersionRecord();
    ASSERT_FALSE(record.empty()) << "the executable carries no version record";

    // The text fields sit in a table named by the record's language and code page.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* block = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\VarFileInfo\\Translation", &block, &size));
    ASSERT_GE(size, sizeof(Translation));
    // Reads the first language and code page pair only, though the block may hold several.
    const auto [language, codePage] = *static_cast<const Translation*>(block);
    EXPECT_EQ(language, 0x0409); // U.S. English
    EXPECT_EQ(codePage, 1200); // UTF-16
    char table[32];
    // Four hex digits each, language first: 0x0409 and 1200, which is 0x04b0, give
    // "\StringFileInfo\040904b0\", 25 characters that fit the buffer with their terminator.
    std::snprintf(table, sizeof table, "\\StringFileInfo\\%04x%04x\\", language, codePage);

    struct Field {
        const char* name;
        const char* expected;
    };
    constexpr Field ExactFields[] = {
        {"ProductName", "Velmora"},
        {"FileVersion", "1.0.0.7"},
        {"ProductVersion", "1.0.0.0"},
        {"InternalName", "velmora"},
        {"OriginalFilename", "velmora.exe"},
    };
    // Comparing optionals makes a missing field a plain mismatch, and the loop goes on to the next
    // one.
    for (const auto& [name, expected] : ExactFields)
        EXPECT_EQ(StringField(record, table + std::string(name)), std::optional<std::string>(expected))
            << name;

    // These need only contain the product name, so their other wording may change. A missing one
    // ends the test before the dereference.
    for (const char* name : {"CompanyName", "FileDescription", "LegalCopyright"}) {
        const std::optional<std::string> value = StringField(record, table + std::string(name));
        ASSERT_TRUE(value) << name;
        EXPECT_NE(value->find("Velmora"), std::string::npos) << name << ": " << *value;
    }
}

} // namespace
