// make-stored-text: makes the stored texts of a deployment.ini.
//
//   make-stored-text --passphrase P TEXT...          stored text of each TEXT
//   make-stored-text --scrambled S --key K TEXT...   the same, passphrase from S and K
//   make-stored-text --ini FILE TEXT...              the same, S and K from a deployment.ini
//   add --open to open stored texts instead (for checking)
//   make-stored-text --scramble P --key K            the scrambled text of passphrase P

#include "room/identity/StoredText.h"
#include "shared/DeploymentSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Seals plain texts into stored texts under one passphrase, or opens them again with --open. The
// passphrase comes from the command line, from a deployment.ini, or from a scrambled text and its
// key; main settles it before it handles any TEXT. The --scramble path is separate and returns
// before that. Results go to stdout and messages to stderr, so the output can be redirected
// cleanly. A key given with --key must have exactly the set length and hold only A to Z.
bool IsLetterKey(const QString &key)
{
    if (key.size() != StoredTextKeyLength)
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// Returns 2 so that main can report and leave in one statement. The loop over the texts drops this
// value and sets its own status.
int Fail(const QString &message)
{
    QTextStream(stderr) << "make-stored-text: " << message << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes stored texts (Base64) for deployment.ini, one line per TEXT, or opens them with --open."));
    parser.addHelpOption();
    const QCommandLineOption passphraseOption(QStringLiteral("passphrase"), QStringLiteral("The passphrase."),
                                              QStringLiteral("P"));
    const QCommandLineOption scrambledOption(QStringLiteral("scrambled"),
                                             QStringLiteral("The scrambled passphrase (StoredTextScrambled)."),
                                             QStringLiteral("S"));
    const QCommandLineOption keyOption(QStringLiteral("key"),
                                       QStringLiteral("The 26 capital letters of the key (StoredTextKey)."),
                                       QStringLiteral("K"));
    const QCommandLineOption iniOption(QStringLiteral("ini"),
                                       QStringLiteral("Take the scrambled passphrase and key from this file."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption openOption(QStringLiteral("open"), QStringLiteral("Open stored texts instead."));
    const QCommandLineOption scrambleOption(QStringLiteral("scramble"),
                                            QStringLiteral("Print the scrambled text of a passphrase under --key."),
                                            QStringLiteral("P"));
    parser.addOptions({passphraseOption, scrambledOption, keyOption, iniOption, openOption, scrambleOption});
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("Plain texts, or stored texts with --open."));
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // options that parsed.
    parser.process(app);

    QTextStream out(stdout);
    // Tested first, so --scramble wins over the other modes, and any TEXT is ignored.
    if (parser.isSet(scrambleOption)) {
        const QString key = parser.value(keyOption);
        // Without --key the value is empty and fails the length check, so a missing key needs no
        // test of its own.
        if (!IsLetterKey(key))
            return Fail(QStringLiteral("--key must be 26 capital letters"));
        const QString passphrase = parser.value(scrambleOption);
        if (passphrase.size() != StoredTextScrambledLength)
            return Fail(QStringLiteral("the passphrase must hold %1 characters").arg(StoredTextScrambledLength));
        const QString scrambled = LetterShiftEncode(passphrase, key);
        // Compares the scrambled text, which is what gets printed, with its trimmed copy. A
        // difference means whitespace at an end, which a reader that trims values would lose.
        if (scrambled.trimmed() != scrambled)
            return Fail(QStringLiteral("a passphrase may not start or end with blanks"));
        out << scrambled << Qt::endl;
        return 0;
    }

    QString passphrase;
    // The first source found wins: --passphrase, then --ini, then --scrambled with --key. The
    // others are ignored without a message.
    if (parser.isSet(passphraseOption)) {
        passphrase = parser.value(passphraseOption);
    } else if (parser.isSet(iniOption)) {
        DeploymentSettings settings;
        // An empty problem text means success; the settings are used only then.
        const QString problem = ReadDeploymentSettings(parser.value(iniOption), settings);
        if (!problem.isEmpty())
            return Fail(problem);
        passphrase = LetterShiftDecode(settings.StoredTextScrambled, settings.StoredTextKey);
    } else if (parser.isSet(scrambledOption) && parser.isSet(keyOption)) {
        if (!IsLetterKey(parser.value(keyOption)))
            return Fail(QStringLiteral("--key must be 26 capital letters"));
        passphrase = LetterShiftDecode(parser.value(scrambledOption), parser.value(keyOption));
    } else {
        // Also reached when only one of --scrambled and --key is given.
        return Fail(QStringLiteral("give --passphrase, --scrambled with --key, or --ini (see --help)"));
    }
    // Covers all the sources. For example, --passphrase "" counts as set and gets this far.
    if (passphrase.isEmpty())
        return Fail(QStringLiteral("the passphrase is empty"));

    const QStringList texts = parser.positionalArguments();
    if (texts.isEmpty())
        return Fail(QStringLiteral("no TEXT given (see --help)"));
    // One failure does not stop the run: with three texts and a bad second one, the first and
    // third are still printed and the exit status is 1.
    int status = 0;
    for (const QString &text : texts) {
        if (parser.isSet(openOption)) {
            bool ok = false;
            // The flag tells a text that does not open from one that opens to an empty string.
            const QString opened = OpenStoredTextWith(text, passphrase, &ok);
            if (!ok) {
                Fail(QStringLiteral("\"%1\" does not open").arg(text));
                status = 1;
                continue;
            }
            out << opened << Qt::endl;
        } else {
            out << SealStoredText(text, passphrase) << Qt::endl;
        }
    }
    return status;
}
