#include "ZelvorApp/Memory/ClipboardTextClassifier.h"
#include "ZelvorApp/Memory/ContentDigest.h"
#include "ZelvorApp/Memory/VisualMemorySummaryTagger.h"
#include "ZelvorApp/Memory/WebAddress.h"
#include "ZelvorCore/Models/VisualMemoryText.h"

#include <gtest/gtest.h>

namespace brisklet {
namespace {

using Tagger = VisualMemorySummaryTagger;
using Classifier = ClipboardTextClassifier;

const VisualMemorySource noSource{};

TEST(VisualMemorySummaryTest, SkipsButtonLabelsHeadingsRelativeTimesAndShortLatinSegments) {
    EXPECT_EQ(Tagger::makeSummary("screenshot 2024.png", "done\nQuarterly revenue by region\nmore", noSource,
                                  ExportKind::screenshot),
              "Quarterly revenue by region");
    EXPECT_EQ(Tagger::bestContentLine("# Title here\n5 minutes ago we met\nShort.A longer line of text", {}),
              "A longer line of text");
    EXPECT_FALSE(Tagger::bestContentLine("Cancel. Save! Hello.", {})) << "six Latin characters are never enough";
    EXPECT_EQ(Tagger::bestContentLine("OK。東京タワー", {}), "東京タワー") << "four CJK characters are";
    EXPECT_FALSE(Tagger::bestContentLine("東京都", {})) << "three are not";
    EXPECT_FALSE(Tagger::bestContentLine("3 分钟前 有人评论了你的帖子", {}));
    EXPECT_EQ(Tagger::bestContentLine("Visual Studio Code\nThe real content line", {"visual   studio code"}),
              "The real content line");
    EXPECT_EQ(Tagger::bestContentLine("  many   spaced\twords here  ", {}), "many spaced words here");
}

TEST(VisualMemorySummaryTest, FallsBackToWindowTitleFileNameAndKind) {
    const VisualMemorySource slack{"Slack", "Slack", std::nullopt};
    const VisualMemorySource titled{"Firefox", "Quarterly plan — Firefox", std::nullopt};
    EXPECT_EQ(Tagger::makeSummary("x.png", "", titled, ExportKind::screenshot), "Quarterly plan — Firefox");
    EXPECT_EQ(Tagger::makeSummary("design_review-notes.png", "", slack, ExportKind::screenshot), "design review notes");
    EXPECT_EQ(Tagger::makeSummary("screenshot-2024-01-01.png", "", slack, ExportKind::screenshot), "Screenshot");
    EXPECT_EQ(Tagger::makeSummary("clipboard-image-0011.png", "", noSource, ExportKind::clipboardImage),
              "Copied image");
    EXPECT_EQ(Tagger::makeSummary("recording-1.mov", "", noSource, ExportKind::videoMOV), "recording 1");
    EXPECT_EQ(Tagger::fallbackSummary(ExportKind::videoMP4), "MP4 video recording");
    const std::string longLine(200, 'w');
    EXPECT_EQ(memorytext::characterCount(Tagger::makeSummary("a.png", longLine, noSource, ExportKind::screenshot)),
              86u);
}

TEST(VisualMemorySummaryTest, CopiedTextSummariesFollowItsClass) {
    EXPECT_EQ(Tagger::makeSummary("clipboard-1.txt", "https://docs.example.com/a/very/long/path?query=1", noSource,
                                  ExportKind::clipboardText),
              "docs.example.com");
    EXPECT_EQ(Tagger::makeSummary("clipboard-1.txt", "\n\n  const x = compute(1);  \nreturn x;", noSource,
                                  ExportKind::clipboardText),
              "const x = compute(1);");
    EXPECT_EQ(Tagger::makeSummary("clipboard-1.txt", "Meeting moved to Thursday afternoon.", noSource,
                                  ExportKind::clipboardText),
              "Meeting moved to Thursday afternoon");
    const std::string longUrl = "https://" + std::string(120, 'a') + ".com";
    EXPECT_EQ(Tagger::makeSummary("clipboard-1.txt", longUrl, noSource, ExportKind::clipboardText).size(), 124u)
        << "a host is never cut";
}

TEST(VisualMemoryTagsRulesTest, KeywordGroupsThenClassAppAndKindAtMostEight) {
    const VisualMemorySource slack{"Google Chrome", "x", std::nullopt};
    EXPECT_EQ(Tagger::makeTags("a.png", "Stripe checkout failed", slack, ExportKind::screenshot),
              (std::vector<std::string>{"error", "dashboard", "payment", "google-chrome", "screenshot"}));
    EXPECT_EQ(Tagger::makeTags("clipboard-1.txt", "https://github.com/x", noSource, ExportKind::clipboardText),
              (std::vector<std::string>{"code", "link", "clipboard", "text"}));
    EXPECT_EQ(Tagger::makeTags("clipboard-1.txt", "a = f(1);\nb = g(2);", noSource, ExportKind::clipboardText),
              (std::vector<std::string>{"code", "snippet", "clipboard", "text"}));
    const auto crowded = Tagger::makeTags("a.png", "github error figma dashboard openai stripe api pricing docs", slack,
                                          ExportKind::appshot);
    EXPECT_EQ(crowded,
              (std::vector<std::string>{"code", "error", "design", "dashboard", "ai", "payment", "backend", "pricing"}))
        << "keyword tags come first; app and kind tags are cut";
    EXPECT_EQ(Tagger::makeTags("论文.png", "系统错误", noSource, ExportKind::videoMP4),
              (std::vector<std::string>{"error", "research", "video", "recording"}));
}

TEST(ClipboardTextClassifierTest, LinksCodeAndPlainText) {
    EXPECT_EQ(Classifier::classify("  https://example.com/path  "), ClipboardContentKind::link);
    EXPECT_EQ(Classifier::classify("see example.org"), ClipboardContentKind::link) << "two pieces";
    EXPECT_EQ(Classifier::classify("please read https://example.com today ok"), ClipboardContentKind::plainText);
    EXPECT_EQ(Classifier::classify("let x = https://example.com; return x;"), ClipboardContentKind::codeSnippet);
    EXPECT_EQ(Classifier::classify("a = f(1);\nb = g(2);"), ClipboardContentKind::codeSnippet);
    EXPECT_EQ(Classifier::classify("{\"a\": 1}"), ClipboardContentKind::codeSnippet);
    EXPECT_EQ(Classifier::classify("just a sentence (really)"), ClipboardContentKind::plainText);
    EXPECT_EQ(Classifier::classify("   "), ClipboardContentKind::plainText);
    EXPECT_EQ(Classifier::classify("mail me: someone@example.com"), ClipboardContentKind::plainText)
        << "three pieces, no code";
    EXPECT_EQ(Classifier::classify("someone@example.com"), ClipboardContentKind::link);
}

TEST(ClipboardTextClassifierTest, PrimaryUrlWholeTextOrFirstDetectedLink) {
    EXPECT_EQ(Classifier::primaryURL("mailto:a@b.io")->absoluteString, "mailto:a@b.io");
    EXPECT_EQ(Classifier::primaryURL("Notes (see https://a.example.com/x_(y)).")->absoluteString,
              "https://a.example.com/x_(y)");
    EXPECT_EQ(Classifier::primaryURL("visit www.example.com, then")->absoluteString, "http://www.example.com");
    EXPECT_EQ(Classifier::primaryURL("请访问 example.cn/页面 谢谢")->host, "example.cn");
    EXPECT_FALSE(Classifier::primaryURL("readme.txt and notes.md"));
    EXPECT_FALSE(Classifier::primaryURL("e.g. this"));
    EXPECT_EQ(WebAddress::parse("https://user@Example.COM:8080/a")->host, "example.com");
    EXPECT_FALSE(WebAddress::parse("not a url"));
    EXPECT_FALSE(WebAddress::parse("file:///tmp/a")->host);
}

TEST(SensitiveClipboardTextTest, MarkersAndBareTokens) {
    const std::string hex64(64, 'a');
    EXPECT_TRUE(looksSensitiveClipboardText(hex64));
    EXPECT_FALSE(looksSensitiveClipboardText(hex64 + " two words"));
    EXPECT_TRUE(looksSensitiveClipboardText(hex64 + " one"));
    EXPECT_TRUE(looksSensitiveClipboardText("My PassWord is hunter2"));
    EXPECT_TRUE(looksSensitiveClipboardText("export OPENAI=sk-abc"));
    EXPECT_TRUE(looksSensitiveClipboardText("-----BEGIN OPENSSH PRIVATE KEY-----"));
    EXPECT_TRUE(looksSensitiveClipboardText("Authorization: Bearer abc"));
    EXPECT_FALSE(looksSensitiveClipboardText("A perfectly ordinary sentence about gardening."));
    EXPECT_FALSE(looksSensitiveClipboardText(std::string(47, 'a')));
    EXPECT_FALSE(looksSensitiveClipboardText(""));
    std::string cjk;
    for (int i = 0; i < 30; ++i) {
        cjk += "汉字";
    }
    EXPECT_FALSE(looksSensitiveClipboardText(cjk)) << "a long sentence without spaces is not a key";
}

TEST(ContentDigestTest, Fnv1a64AsSixteenLowerCaseHexDigits) {
    EXPECT_EQ(fnv1a64Hex(""), "cbf29ce484222325");
    EXPECT_EQ(fnv1a64Hex("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(fnv1a64Hex("foobar"), "85944171f73967e8");
}

TEST(VisualMemoryTextTest, TrimmingCaseAndCharacters) {
    namespace text = memorytext;
    EXPECT_EQ(text::trimmed("\u3000 \t hi there\u00a0\n"), "hi there");
    EXPECT_EQ(text::lowercased("ÀÉÎ ĞŞ ΑΒΓ ДЖ Ｆｕｌｌ"), "àéî ğş αβγ дж ｆｕｌｌ");
    EXPECT_EQ(text::characterCount("e\u0301te\u0301"), 3u) << "combining accents join their letter";
    EXPECT_EQ(text::characterCount("👍🏽🇩🇪"), 2u);
    EXPECT_EQ(text::prefixCharacters("日本語テキスト", 3), "日本語");
    EXPECT_EQ(text::normalizedText(" a \n\n b\tc "), "a b c");
    EXPECT_EQ(text::decodeUtf8("\xff"
                               "a")
                  .size(),
              2u)
        << "a broken byte becomes one replacement character";
}

} // namespace
} // namespace brisklet
