#include "room/window/profile/core/UploadAnswers.h"

#include "room/core/TextRoutines.h"
#include "room/core/UiText.h"

TUploadAnswer ReadUploadAnswer(const QString &answer)
{
    const QString text = TrimBlanks(answer);
    if (text.contains(QLatin1String("http")))
        return TUploadAnswer::Address;
    if (text == QLatin1String("errorcode"))
        return TUploadAnswer::WrongCode;
    if (text == QLatin1String("large"))
        return TUploadAnswer::TooLarge;
    if (text == QLatin1String("error"))
        return TUploadAnswer::BadPicture;
    return TUploadAnswer::Ignored;
}

QString UploadAnswerMessage(TUploadAnswer answer, TUploadKind kind)
{
    switch (answer) {
    case TUploadAnswer::WrongCode:
        return kind == TUploadKind::Room ? Tr(u"Room code is wrong", u"كود الغرفة خطأ")
                                         : Tr(u"Login information is wrong", u"معلومات خطأ");
    case TUploadAnswer::TooLarge:
        return Tr(u"image is Too Large max size is 300 KB", u"الصورة حجمها كبير الحد الأقصى هو 300 كيلوبت");
    case TUploadAnswer::BadPicture: return Tr(u"invalid Image", u"الصورة بها مشكلة");
    case TUploadAnswer::Address:
    case TUploadAnswer::Ignored: break;
    }
    return {};
}
