#include "kwxlib/core/messages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(KwxMessages, HeadlessRecordsAndAnswersAsScripted) {
  kwx::HeadlessMessages m;
  std::ostringstream echo;
  m.setEcho(&echo);
  m.scriptAnswer(kwx::Answer::No);
  EXPECT_FALSE(m.askYesNo("Anlage speichern?", "Zorvane"));
  EXPECT_TRUE(m.askYesNo("Noch einmal?"));  // queue empty: the default button
  EXPECT_EQ(m.messageBox("x", "", kwx::Buttons::AbortRetryIgnore, kwx::Icon::Error), kwx::Answer::Abort);
  EXPECT_EQ(m.messageBox("x", "", kwx::Buttons::RetryCancel, kwx::Icon::Error), kwx::Answer::Retry);
  EXPECT_FALSE(m.askText("Name", "", "alt").has_value());
  m.scriptText("neu");
  EXPECT_EQ(m.askText("Name", "", "alt"), "neu");

  ASSERT_EQ(m.requests().size(), 6u);
  EXPECT_EQ(m.requests()[0].text, "Anlage speichern?");
  EXPECT_EQ(m.requests()[0].caption, "Zorvane");
  EXPECT_EQ(m.requests()[0].buttons, kwx::Buttons::YesNo);
  EXPECT_EQ(m.requests()[0].icon, kwx::Icon::Question);
  EXPECT_EQ(echo.str().substr(0, 26), "Zorvane: Anlage speichern?");
}

TEST(KwxMessages, RegistrationFallsBackToHeadless) {
  kwx::HeadlessMessages eigener;
  kwx::setMessages(&eigener);
  kwx::messages().info("Hallo");
  EXPECT_EQ(eigener.requests().size(), 1u);
  kwx::setMessages(nullptr);
  kwx::messages().info("Hallo");  // the built-in one takes it
  EXPECT_EQ(eigener.requests().size(), 1u);
  EXPECT_EQ(static_cast<int>(kwx::Answer::Yes), 6);
}

}  // namespace
