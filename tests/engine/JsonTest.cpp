// JSON: parse errors reported instead of thrown, records with defaults for missing members.
#include <gtest/gtest.h>

#include "engine/core/Json.hpp"

using namespace engine;

namespace {

struct CatalogueEntry {
    std::string ID;
    std::string Desc;
};
// Must stand in the same namespace as the struct, since the library finds the generated functions
// by the type's namespace. Members missing from the text keep the values of a default-constructed
// record.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CatalogueEntry, ID, Desc)

struct VersionInfo {
    float version = 0.0f;
    // This default is what a text without the member yields, so changing it changes the parse
    // result.
    std::string pathDownload = "none";
    std::string notas;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VersionInfo, version, pathDownload, notas)

}  // namespace

// The error argument is optional. Cut-off text, empty text and anything after the first value are
// refused, while surrounding blanks are accepted.
TEST(Json, ParseErrorsAreReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(ParseJson("[{\"ID\": \"6VSB\",", &error).has_value());
    EXPECT_NE(error.find("parse error"), std::string::npos);
    EXPECT_FALSE(ParseJson("").has_value());
    EXPECT_FALSE(ParseJson("{} trailing").has_value());
    auto value = ParseJson(" {\"a\": 1.5} ");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["a"], 1.5);
}

// The second entry lacks Desc and the third lacks ID; both come back as empty strings, and the
// unknown member "extra" is ignored.
TEST(Json, RecordsMapWithDefaultsForMissingMembers) {
    auto entries = ParseRecord<std::vector<CatalogueEntry>>(
        R"([{"ID": "6VSB", "Desc": "Spike"}, {"ID": "6LU7"}, {"Desc": "no id", "extra": 3}])");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].Desc, "Spike");
    EXPECT_EQ((*entries)[1].ID, "6LU7");
    EXPECT_EQ((*entries)[1].Desc, "");
    EXPECT_EQ((*entries)[2].ID, "");

    auto version = ParseRecord<VersionInfo>(R"({"version": 1.25})");
    ASSERT_TRUE(version.has_value());
    EXPECT_FLOAT_EQ(version->version, 1.25f);
    EXPECT_EQ(version->pathDownload, "none");
}

TEST(Json, AMemberOfTheWrongTypeIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(ParseRecord<VersionInfo>(R"({"version": "one"})", &error).has_value());
    EXPECT_FALSE(error.empty());
    // An object where a list is expected fails as a whole; it isn't taken as a list of one.
    EXPECT_FALSE(ParseRecord<std::vector<CatalogueEntry>>(R"({"ID": "6VSB"})").has_value());
}

// The fallback covers a missing member, a member of another type (the number 2 asked for as a
// string gives "x") and a value that isn't an object at all.
TEST(Json, ValueLookupsFallBack) {
    auto value = *ParseJson(R"({"version": 2, "notas": "hola", "list": [1]})");
    EXPECT_EQ(JsonValue(value, "version", 0), 2);
    EXPECT_EQ(JsonValue<std::string>(value, "notas", ""), "hola");
    EXPECT_EQ(JsonValue<std::string>(value, "version", "x"), "x");
    EXPECT_EQ(JsonValue(value, "missing", 7), 7);
    EXPECT_EQ(JsonValue(Json::array(), "version", 5), 5);
}

TEST(Json, DumpIsLocaleFreeAndSurvivesBadText) {
    // The byte \xff is not valid UTF-8. The library's default dump throws on such text, so
    // DumpJson has to handle it in another way.
    Json value = {{"x", 0.5}, {"name", std::string("bad \xff byte")}};
    std::string text = DumpJson(value);
    EXPECT_NE(text.find("0.5"), std::string::npos);
    EXPECT_NE(text.find("bad"), std::string::npos);
    EXPECT_NE(DumpJson(value, 2).find("\n"), std::string::npos);
}
