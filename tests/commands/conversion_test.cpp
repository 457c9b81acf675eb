// The text-to-integer conversion of the W and H fields, and the dialog filter form.
#include <QTest>

#include "toolkit/Convert.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Types.h"

class ConversionTest : public QObject {
    Q_OBJECT
private slots:
    void acceptsIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "32" << 32;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("leading blanks") << "   7" << 7;
        QTest::newRow("plus") << "+12" << 12;
        QTest::newRow("minus") << "-5" << -5;
        QTest::newRow("leading zeros") << "0033" << 33;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("dollar hex lower") << "$ff" << 255;
        QTest::newRow("0x hex") << "0x21" << 33;
        QTest::newRow("0X hex") << "0X0a" << 10;
        // A sign comes before the hex prefix, and the value is negated after it is read, so "-$10"
        // is 16 negated.
        QTest::newRow("negative hex") << "-$10" << -16;
        QTest::newRow("blanks then sign then hex") << "  -0x1" << -1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << (-2147483647 - 1);
        // Hex text is taken as a 32-bit pattern, so "$FFFFFFFF" wraps to -1. The decimal
        // "2147483648" is refused instead.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << -1;
        // Only the top bit set gives the smallest int, the same value as the decimal "-2147483648"
        // row.
        QTest::newRow("hex top bit") << "0x80000000" << (-2147483647 - 1);
    }
    void acceptsIntegers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(StrToInt(text), value);
    }

    // Leading spaces pass, but trailing spaces, a leading tab, a sign or prefix with no digits,
    // and values beyond 32 bits are refused. A hex value of nine digits counts as beyond 32 bits.
    void refusesOtherText_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* t : {"", " ", "abc", "20 ", "2 0", "1.5", "1e3", "+", "-", "$", "0x", "$G", "0xZ", "--1",
                              "+-1", "x10", "12abc", "\t5", "2147483648", "-2147483649", "$100000000",
                              "99999999999999999999", "0x1 "})
            QTest::newRow(*t ? t : "empty") << QString::fromLatin1(t);
        // Digits of other scripts are not decimal digits here.
        QTest::newRow("arabic-indic") << QString::fromUtf8("\u0663\u0662");
        QTest::newRow("fullwidth") << QString::fromUtf8("\uFF13");
    }
    void refusesOtherText()
    {
        QFETCH(QString, text);
        try {
            StrToInt(text);
            // Reached only when StrToInt returns, so any refused text that converts fails the row
            // here.
            QFAIL("no error raised");
        } catch (const EConvertError& e) {
            // The message quotes the text exactly as given, so the empty row expects "'' is not a
            // valid integer value".
            QCOMPARE(QString::fromUtf8(e.what()), "'" + text + "' is not a valid integer value");
        }
    }

    // Each "description|patterns" pair becomes one filter, and pairs are joined by ";;". The
    // parentheses are rebuilt from the patterns, with the semicolons turned into spaces. So
    // "*.kel;*.KEL" replaces "(*.kel)", and a bare description gains "(*.kel *.bmp)".
    void convertsFilters_data()
    {
        QTest::addColumn<QString>("vcl");
        QTest::addColumn<QString>("qt");
        QTest::newRow("native") << "Kelim (*.kel)|*.kel" << "Kelim (*.kel)";
        QTest::newRow("html") << "HTML (*.html)|*.html" << "HTML (*.html)";
        QTest::newRow("text") << "Text (*.txt)|*.txt" << "Text (*.txt)";
        QTest::newRow("bare description") << "Pictures|*.kel;*.bmp" << "Pictures (*.kel *.bmp)";
        QTest::newRow("two entries") << "Kelim (*.kel)|*.kel|All (*.*)|*.*" << "Kelim (*.kel);;All (*.*)";
        QTest::newRow("description disagrees") << "Kelim (*.kel)|*.kel;*.KEL" << "Kelim (*.kel *.KEL)";
    }
    void convertsFilters()
    {
        QFETCH(QString, vcl);
        QFETCH(QString, qt);
        QCOMPARE(ConvertFilter(vcl), qt);
    }
};

// The conversions need no widgets, so the suite runs without a GUI application.
QTEST_GUILESS_MAIN(ConversionTest)
#include "conversion_test.moc"
