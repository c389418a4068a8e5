// The HUD font on the SDL backend, run after run: the font file a run
// remembers draws the next run's first frame, fontconfig's answer after
// that frame has the last word, and a damaged record only costs time. Each
// "run" opens the shell's window afresh after forgetting what the process
// learnt; what it remembers lives in a cache folder of the test's own.
#include <GL/gl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "platform/common/remembered_font.h"
#include "platform/sdl/sdl_access.h"
#include "own_display.h"
#include "render/hud.h"
#include "shell_state.h"

namespace fs = std::filesystem;

namespace {

class FontTestDisplay : public OwnDisplayEnvironment {
 public:
  FontTestDisplay() : OwnDisplayEnvironment("640x600x24") {}
  void SetUp() override {
    // The GL driver would keep its shader cache in the first test's cache
    // folder for the whole process, and the test removes that folder: it
    // keeps it in the suite's own instead. Without one, every window the
    // test opens compiles its shaders anew, which a loaded machine takes
    // seconds over.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"))
      setenv("MESA_SHADER_CACHE_DIR", (std::string(cache) + "/mesa_shader_cache").c_str(), 1);
    OwnDisplayEnvironment::SetUp();
  }
};
testing::Environment* const g_ownDisplay = testing::AddGlobalTestEnvironment(new FontTestDisplay);

// A proportional face fontconfig can be made to answer with.
const fs::path kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

enum class Text { None, Monospaced, Proportional };

std::string Name(Text t) {
  return t == Text::None ? "no text" : t == Text::Monospaced ? "monospaced" : "proportional";
}

// How far a text moves the raster position, in pixels.
float Advance(const char* text) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 640, 0, 600, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(10, 10);
  HudPrintf("%s", text);
  float pos[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return pos[0] - 10;
}

// The status line as the HUD lays it out in a window narrow enough that
// the widths of the words decide where they go, read back in colour.
std::vector<unsigned char> NarrowStatusLine() {
  constexpr int kWidth = 320, kHeight = 300;
  MainWindowProc(g_hWnd, plat::Msg::Size, 0, plat::MakeLParam(kWidth, kHeight));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawHud(g_game);
  std::vector<unsigned char> px(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// What the HUD's lists draw now.
std::string Drawn() {
  const float narrow = Advance("i"), wide = Advance("W");
  if (narrow == 0 && wide == 0) return Name(Text::None);
  return Name(narrow == wide ? Text::Monospaced : Text::Proportional);
}

class SdlFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kSansBold)) << "fonts-liberation is not installed";
    char pattern[] = "/tmp/tessarok-font-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    m_savedCache = cache ? cache : "";
    // A desktop has its cache folder already.
    fs::create_directories(m_folder / "cache");
    setenv("XDG_CACHE_HOME", (m_folder / "cache").c_str(), 1);
    m_record = plat::RememberedFontRecordPath();

    // A fontconfig that knows a copy of one proportional face, and one that
    // knows no font at all.
    fs::create_directories(m_folder / "fonts");
    m_sansCopy = m_folder / "fonts" / "Sans-Bold.ttf";
    fs::copy_file(kSansBold, m_sansCopy);
    WriteConfig("sans.conf", "<dir>" + (m_folder / "fonts").string() + "</dir>");
    WriteConfig("empty.conf", "");
  }

  void TearDown() override {
    if (g_hRC) CloseMainWindow();
    UseRealClocks();
    unsetenv("FONTCONFIG_FILE");
    setenv("XDG_CACHE_HOME", m_savedCache.c_str(), 1);
    plat::sdl::ForgetFontAnswer();
    fs::remove_all(m_folder);
  }

  void WriteConfig(const char* name, const std::string& dirs) {
    std::ofstream(m_folder / name) << "<?xml version=\"1.0\"?>\n<fontconfig>" << dirs << "<cachedir>"
                                   << (m_folder / "fc-cache").string() << "</cachedir></fontconfig>\n";
  }

  // fontconfig as the system has it (""), or one of ours.
  void UseFontconfig(const char* config) {
    if (*config)
      setenv("FONTCONFIG_FILE", (m_folder / config).c_str(), 1);
    else
      unsetenv("FONTCONFIG_FILE");
  }

  // A new run of the game as far as fonts go: nothing learnt in this
  // process, the window and its lists made anew.
  void NewRun(const char* config) {
    if (g_hRC) CloseMainWindow();
    plat::sdl::ForgetFontAnswer();
    UseFontconfig(config);
    ResetShellState();
    ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  }

  void Swap() { ASSERT_TRUE(plat::SwapBuffers(g_hDC)); }

  fs::path m_folder, m_sansCopy;
  std::string m_record, m_savedCache;
};

}  // namespace

TEST_F(SdlFontTest, ARememberedFileDrawsTheFirstFrameAndFontconfigHasTheLastWord) {
  NewRun("");
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  EXPECT_TRUE(fs::is_regular_file(m_record));

  // Next run, fontconfig finds no font any more: the first frame is drawn
  // from the remembered file, without fontconfig's help.
  NewRun("empty.conf");
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  testing::internal::CaptureStderr();
  Swap();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Drawn(), Name(Text::None));
  EXPECT_FALSE(fs::exists(m_record)) << "a file fontconfig no longer offers stays remembered";
  EXPECT_NE(said.find("no font"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

  // Nothing remembered now: the next run asks fontconfig at once.
  NewRun("empty.conf");
  EXPECT_EQ(Drawn(), Name(Text::None));
}

TEST_F(SdlFontTest, AChangedAnswerDrawsFromTheSecondFrameOnAndIsRemembered) {
  NewRun("sans.conf");
  EXPECT_EQ(Drawn(), Name(Text::Proportional));

  NewRun("");
  EXPECT_EQ(Drawn(), Name(Text::Proportional)) << "the first frame is the remembered file's";
  Swap();
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  Swap();
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));

  // The new answer is what the next run remembers, and fontconfig agrees.
  NewRun("");
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  Swap();
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));

  // Another context of the same run (F1) takes this run's answer as it is:
  // fontconfig, asked now, would have no font to offer.
  UseFontconfig("empty.conf");
  CloseMainWindow();
  ASSERT_TRUE(OpenMainWindow(kWindowTitle, 640, 600, 32, false));
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  Swap();
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
}

// The lists made again from fontconfig's answer are measured by their own
// advances: the layout of the second frame on is the one a run that had
// the right file from the start makes.
TEST_F(SdlFontTest, ListsMadeAgainAreMeasuredByTheirOwnAdvances) {
  NewRun("sans.conf");
  ASSERT_EQ(Drawn(), Name(Text::Proportional));
  const std::vector<unsigned char> proportional = NarrowStatusLine();

  // The proportional file remembered, fontconfig answers with the
  // monospaced one after the first frame.
  NewRun("");
  ASSERT_EQ(Drawn(), Name(Text::Proportional));
  Swap();
  ASSERT_EQ(Drawn(), Name(Text::Monospaced));
  const std::vector<unsigned char> corrected = NarrowStatusLine();

  // The next run has the monospaced file from the start.
  NewRun("");
  ASSERT_EQ(Drawn(), Name(Text::Monospaced));
  const std::vector<unsigned char> rightFromTheStart = NarrowStatusLine();
  ASSERT_NE(proportional, rightFromTheStart) << "the widths play no part at this size";
  EXPECT_TRUE(corrected == rightFromTheStart) << "the text is laid out by the first file's advances";
}

TEST_F(SdlFontTest, ADamagedRecordOnlyCostsTime) {
  // A record naming the copy of the proportional face.
  NewRun("sans.conf");
  ASSERT_EQ(Drawn(), Name(Text::Proportional));
  CloseMainWindow();
  std::string record;
  {
    std::ifstream in(m_record, std::ios::binary);
    record.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(record.empty());
  struct stat font {};
  ASSERT_EQ(stat(m_sansCopy.c_str(), &font), 0);

  auto writeRecord = [&](const std::string& text) {
    fs::remove_all(m_record);
    std::ofstream(m_record, std::ios::binary) << text;
  };
  auto setFontTime = [&](long secondsLater) {
    timespec times[2] = {font.st_atim, font.st_mtim};
    times[1].tv_sec += secondsLater;
    ASSERT_EQ(utimensat(AT_FDCWD, m_sansCopy.c_str(), times, 0), 0);
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"garbage", [&] { writeRecord(std::string(300, '\x9c') + "\n\0\n"); }},
      {"empty", [&] { writeRecord(""); }},
      {"cut short", [&] { writeRecord(record.substr(0, record.size() / 2)); }},
      {"a line more", [&] { writeRecord(record + "size 1\n"); }},
      {"far too long", [&] { writeRecord(record + std::string(20000, 'x')); }},
      {"a folder", [&] {
         fs::remove_all(m_record);
         fs::create_directories(m_record);
       }},
      {"the font grown since", [&] { std::ofstream(m_sansCopy, std::ios::app | std::ios::binary) << "more"; }},
      {"the font touched since", [&] { setFontTime(60); }},
      {"the font gone", [&] { fs::remove(m_sansCopy); }},
      {"no font any more, but of the same size and time", [&] {
         std::ofstream(m_sansCopy, std::ios::binary | std::ios::trunc)
             << std::string(static_cast<std::size_t>(font.st_size), '\0');
         setFontTime(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeRecord(record);
    fs::remove(m_sansCopy);
    fs::copy_file(kSansBold, m_sansCopy);
    setFontTime(0);
    c.damage();
    // No record to trust: fontconfig is asked before the first frame.
    NewRun("");
    EXPECT_EQ(Drawn(), Name(Text::Monospaced));
    CloseMainWindow();
  }
}

TEST_F(SdlFontTest, WhatIsNoRegularFileWhereTheRecordLiesIsNoRecordAndIsLeftAlone) {
  // A good record, kept aside for a link to point at.
  NewRun("sans.conf");
  ASSERT_EQ(Drawn(), Name(Text::Proportional));
  CloseMainWindow();
  const fs::path aside = m_folder / "record-aside";
  fs::copy_file(m_record, aside);
  struct Case {
    const char* name;
    std::function<void()> place;
    fs::file_type type;
  } cases[] = {
      // Nobody ever writes to it: reading it would wait for ever.
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(m_record.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", m_record); },
       fs::file_type::symlink},
      {"a link to a good record", [&] { fs::create_symlink(aside, m_record); }, fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_record);
    c.place();
    // Not trusted: fontconfig is asked before the first frame, and its
    // answer is not written over what lies there.
    NewRun("");
    EXPECT_EQ(Drawn(), Name(Text::Monospaced));
    Swap();
    EXPECT_EQ(Drawn(), Name(Text::Monospaced));
    CloseMainWindow();
    EXPECT_EQ(fs::symlink_status(m_record).type(), c.type);
    plat::ForgetFontFile();
    EXPECT_EQ(fs::symlink_status(m_record).type(), c.type) << "forgetting removed it";
  }
  fs::remove_all(m_record);
}

// A picture scaled from the one the dpi asks for (fullscreen at the
// desktop's mode) has its text spaced as the dpi's size has it, scaled and
// rounded down, whichever file the lists are made from: the remembered one,
// fontconfig's different answer after the first frame, or this run's answer.
TEST_F(SdlFontTest, AScaledFontKeepsTheSpacingOfTheDpisSizeOnEveryPath) {
  constexpr int kNum = 1440, kDen = 600;  // 2560x1440: 19 pixels become 46
  NewRun("");
  Swap();
  ASSERT_EQ(Drawn(), Name(Text::Monospaced));
  const float own = Advance("W");
  ASSERT_GT(own, 0.0f);
  const float scaled = std::floor(own * MulDiv(19, kNum, kDen) / 19);

  NewRun("sans.conf");
  Swap();  // its answer, the proportional face, is remembered for the next run
  NewRun("");
  DeleteHudFont();
  CreateHudFont(g_hDC, kNum, kDen);
  ASSERT_EQ(Drawn(), Name(Text::Proportional)) << "made from the remembered file";
  Swap();  // fontconfig answers with the monospaced face: the lists are made again
  EXPECT_EQ(Drawn(), Name(Text::Monospaced));
  EXPECT_EQ(Advance("W"), scaled);
  EXPECT_EQ(Advance("Q-ColorChange(on/off)"), 21 * scaled);

  DeleteHudFont();
  CreateHudFont(g_hDC, kNum, kDen);  // from this run's answer
  EXPECT_EQ(Advance("W"), scaled);
  DeleteHudFont();
  CreateHudFont(g_hDC);  // the dpi's own size spaces as it always did
  EXPECT_EQ(Advance("W"), own);
}
