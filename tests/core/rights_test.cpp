#include "core/login_state.h"
#include "core/rights.h"

#include <gtest/gtest.h>

using namespace bx;

namespace {
QString allowedExcept(std::initializer_list<int> denied, int length = kAccountingRights) {
    QString flag(length, QLatin1Char('1'));
    for (int p : denied) flag[p - 1] = QLatin1Char('0');
    return flag;
}
}  // namespace

TEST(Rights, TableCoversEveryPositionInOrder) {
    ASSERT_EQ(accountingRights().size(), std::size_t(kAccountingRights));
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_EQ(accountingRight(p).pos, p);
    EXPECT_EQ(cashierRights().size(), std::size_t(kCashierRights));
    EXPECT_EQ(accountingRight(2).icon, 1);
    EXPECT_STREQ(accountingRight(2).dashboardLabel, "Label5");
}

TEST(Rights, AllOnesDenyNothing) {
    const QString flag(kAccountingRights, QLatin1Char('1'));
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_FALSE(rightDenied(flag, p)) << p;
}

TEST(Rights, DeniedOnlyByAnExactZero) {
    const QString flag = allowedExcept({2, 5, 39});
    for (int p = 1; p <= kAccountingRights; ++p) EXPECT_EQ(rightDenied(flag, p), p == 2 || p == 5 || p == 39) << p;
    QString odd = flag;
    odd[3] = QLatin1Char('x');  // anything but "0" leaves the item as it is
    EXPECT_FALSE(rightDenied(odd, 4));
}

TEST(Rights, ShortStringDeniesNothingBeyondItsLengthButItsLastCharDecides59) {
    const QString shortFlag = QStringLiteral("1011110");
    EXPECT_TRUE(rightDenied(shortFlag, 2));
    EXPECT_FALSE(rightDenied(shortFlag, 8));
    EXPECT_FALSE(rightDenied(shortFlag, 40));
    EXPECT_TRUE(rightDenied(shortFlag, 59));  // the last character is "0"
    EXPECT_TRUE(rightDenied(shortFlag, 57));  // reminders need an exact "1"
    EXPECT_TRUE(rightDenied(shortFlag, 58));
    EXPECT_FALSE(rightDenied(QString(), 59));
    // A longer string: position 59 is still its last character.
    QString longFlag = QString(kAccountingRights, QLatin1Char('1')) + QLatin1Char('0');
    EXPECT_TRUE(rightDenied(longFlag, 59));
}

TEST(Rights, RemindersShownOnlyOnAnExactOne) {
    EXPECT_TRUE(rightDenied(allowedExcept({57}), 57));
    EXPECT_FALSE(rightDenied(allowedExcept({57}), 58));
    QString flag = allowedExcept({});
    flag[57] = QLatin1Char('y');
    EXPECT_TRUE(rightDenied(flag, 58));
}

TEST(Rights, RightBoxesFollowTheirPositions) {
    LoginState s;
    applyRightBoxes(s, allowedExcept({12, 39, 44, 59}));
    for (const char* denied : {"CEditHpp", "CEtalase", "CCommand1", "EditJual"})
        EXPECT_FALSE(s.allowed(QString::fromLatin1(denied))) << denied;
    for (const char* kept : {"CTrJual", "CDsaldo", "CBbantu", "CCommand7"})
        EXPECT_TRUE(s.allowed(QString::fromLatin1(kept))) << kept;
}

TEST(Rights, TopMenuResetFollowsRight40) {
    EXPECT_TRUE(accountingRight(40).menus.contains(QStringLiteral("&Reset")));
    EXPECT_TRUE(accountingRight(40).menus.contains(QStringLiteral("Re&set (unlock saving)")));
}
