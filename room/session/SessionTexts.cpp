/*
 * Holds the fixed English and Arabic texts for the server's refusals and alerts, and finds them by
 * command word. HandleRefusal and HandleAlert in the dispatcher look up a row, choose the language
 * and emit the result. The tables are constant and live as long as the program, so the returned
 * pointers stay valid and callers must not free them.
 */
#include "room/session/SessionTexts.h"

#include <iterator>

namespace {

// The flag after the word is StopsReconnect. It is true for InvalidVEr, InvalidCharName and
// GaBanned, where HandleRefusal also closes the connection; the other rows only show their
// message. RLockDis has null messages in both languages, which makes HandleRefusal show field 1 of
// the line instead. Entries are matched to members by position, so their order must follow
// TRefusalText.
const TRefusalText Refusals[] = {
    {ServerWord::InvalidVEr, true, u"Incorrect Version", u"Update Varnesk From The Offecial WebSite.",
     u"نسختك غير صالحه", u"قم بتحديث النسخة من الموقع"},
    {ServerWord::InvalidCharName, true, u"Invalid Characters in Your name", u"Your Name Contains Invalid Characters.\nMake sure To use A Proper Characters in your Name",
     u"خطأ في رموز أسمك", u"أسمك يحتوي على رموز غير متاحه في البرنامج\nقم بتغير أسم و أستخدام أحرف عربية و أنجليزية"},
    {ServerWord::GaBanned, true, u"You are Banned", u"You are banned From Entering This Room.",
     u"أنت محظور", u"أنت محظور من الدخول الى هذه الغرفة."},
    {ServerWord::CBanned, false, u"Your Country is Not Allowed", u"Your Country is not Allowed To enter This Room.",
     u"دولتك غير متاحة", u"لقد أختار مشرفين الغرفة منع دولتك من الدخول."},
    {ServerWord::UBanned, false, u"You Are Banned", u"You are Banned From Entering This Room.",
     u"أنت محظور", u"أنت محظور من الدخول الى هذه الغرفة."},
    {ServerWord::ACCERR, false, u"Account Not Found", u"This Chat is Not Exist",
     u"الحساب غير متاح", u"هذا الحساب غير موجود"},
    {ServerWord::ROOMERR, false, u"ROOM Not Found", u"This ROOM is Not Exist",
     u"الغرفة غير متاحة", u"هذه الغرفة غير موجودة"},
    {ServerWord::SHORTNM, false, u"UserName is Too Short", u"user name must be More than 3 Characters",
     u"الأسم قصير", u"أسمك يجب أن يكون ثلاث أحرف على الأقل"},
    {ServerWord::NAMEEXIST, false, u"UserName Already Exist", u"This is a Registered Name in The Room.",
     u"هذا الأسم مسجل بالغرفة", u"لا يمكنك الدخول بهذا الأسم."},
    {ServerWord::REGERR, false, u"Registered Name Error", u"This Name is Not Registered !",
     u"الأسم غير مسجل", u"هذا الأسم غير مسجل !"},
    {ServerWord::REGF, false, u"This Name is Registered", u"This username is Registered  !",
     u"هذا الأسم مسجل", u"لا يمكنك الدخول بهذا الأسم !"},
    {ServerWord::SrBanned, false, u"Server Banned", u"You are Banned By The server !",
     u"أنت محظور سيرفر", u"تم حظرك سيرفر من أستخدام هذا البرنامج !"},
    {ServerWord::PCERR, false, u"Wrong Device", u"Your Name is locked on a Specific Device !",
     u"أسمك مقفل على جهاز أخر", u"لا يمكنك الدخول من هذا الجهاز !"},
    {ServerWord::PROTOC, false, u"You are Not Authorized To Login", u"You dont have the Minimum Requirments To Join This Rooms !",
     u"أنت غير متطابق للمواصفات", u"لقد أختار مشرفي هذه الغرفة مواصفات خاصة لدخول الزوار !"},
    {ServerWord::RLockMem, false, u"Room is Not Public", u"This Room is Currently Opened for members And Admins Only !",
     u"الغرفة غير عامة", u"هذه الغرفة متاحة فقط للأعضاء و المشرفين !"},
    {ServerWord::RLockAdm, false, u"Room is Not Public", u"This Room is Currently Opened for Admins Only !",
     u"الغرفة غير عامة", u"هذه الغرفة متاحة للمشرفين فقط !"},
    {ServerWord::RLockDis, false, u"Room is Closed", nullptr,
     u"الغرفة مغلقة", nullptr},
    {ServerWord::ChatExpired, false, u"Room is Expired", u"This Room is Expired !",
     u"صلاحية الغرفة منتهية", u"تم أنتهاء صلاحية هذه الغرفه !"},
    {ServerWord::NMEXPR, false, u"Name is Expired", u"This Name is Expired !",
     u"صلاحية الأسم منتهية", u"تم أنتهاء صلاحية أسمك !"},
    {ServerWord::ALREADYLOGGED, false, u"Your Name is Exist", u"This Name is Already online in the Room!",
     u"الأسم متواجد بالغرفة", u"هذا الأسم متواجد بداخل الغرفة  !"},
    {ServerWord::ALREADYINROOM, false, u"You Cant Login", u"You are already Loggedin in This Room with Other Name !",
     u"لا يمكنك الدخول بأكثر من أسم", u"لديك اسم أخر في نفس الغرفة  !"},
    {ServerWord::ALREADYALLIN, false, u"You Cannot Enter", u"You are Already in another Room Please Close it !",
     u"لا يمكنك الدخول", u"لا يمكنك الدخول لأكثر من غرفة !"},
};
// Matches the 22 words that the word table sends to HandleRefusal. It checks the number of rows,
// not which words they hold, so a new refusal word needs a row here as well as a new count.
static_assert(std::size(Refusals) == 22);

// One row for each of the five words sent to HandleAlert. The last value is AppendsField1, true
// only for CantReg. Unused texts are empty strings rather than null, unlike the missing messages
// in Refusals.
const TAlertText Alerts[] = {
    {ServerWord::INVPASSCODE, u"Invalid Name Code", u"Password will not Change ", u"", u"كود الأسم خطأ",
     u"كلمة المرور لن تتغير ", u"", false},
    {ServerWord::ClCallFirst, u"Close The Call First ", u"You cant perform  This action During Call ", u"",
     u"أغلق الأتصال أولا", u"لا يمكنك أتمام هذى الأجراء و أنت في أتصال خاص ", u"", false},
    {ServerWord::CallBusy, u"User Busy ", u"The user You are Trying To call is Busy ", u"", u"المستخدم مشغول ",
     u"المستخدم الذي تحاول الأتصال به مشغول", u"", false},
    {ServerWord::INVPASSADM, u"Invalid Name password", u"Password will not Change ", u"", u"كلمة المرور خطأ",
     u"كلمة المرور لن تتغير ", u"", false},
    {ServerWord::CantReg, u"Cant Register This Name", u"This name is registered ", u"Choose another Name",
     u"لا يمكن تسجيل هذا  الأسم", u"هذا الأسم مسجل بالغرفة ", u"أختر أسم أخر", true},
};

} // namespace

// A linear search, enough for a short table read once per refusal. Each word has one row, so row
// order doesn't affect the result. Null means the word has no refusal text, and HandleRefusal then
// returns without showing anything or closing the connection.
const TRefusalText *FindRefusalText(ServerWord word)
{
    for (const TRefusalText &row : Refusals)
        if (row.Word == word)
            return &row;
    return nullptr;
}

// Gives the whole table to a caller that wants to walk it. The pointer is to the first row and
// *count receives 22; count must not be null, as it is written without a test.
const TRefusalText *RefusalTexts(int *count)
{
    *count = int(std::size(Refusals));
    return Refusals;
}

// Works like FindRefusalText, over the alert rows. A word without a row gives null, and
// HandleAlert then shows no alert, so a new alert word stays silent until its row is added.
const TAlertText *FindAlertText(ServerWord word)
{
    for (const TAlertText &row : Alerts)
        if (row.Word == word)
            return &row;
    return nullptr;
}
