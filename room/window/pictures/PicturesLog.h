#pragma once
#include <QLoggingCategory>

// Picture downloads and uploads. Addresses and answers only; never a form.
Q_DECLARE_LOGGING_CATEGORY(lcPictures)
