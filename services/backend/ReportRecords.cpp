#include "services/backend/ReportRecords.h"

#include "services/backend/RecordFields.h"

namespace Quorv::Service {

using namespace Records;

constexpr std::tuple kAbuseUserFields{
    Field(1, &AbuseUserData::Id),
    Field(2, &AbuseUserData::Sender),
    Field(3, &AbuseUserData::UserId),
    Field(4, &AbuseUserData::Reason),
    Emptied(5, &AbuseUserData::Message)};

void AbuseUserData::Save(StreamObject& w) { SaveFields(w, *this, kAbuseUserFields); }
void AbuseUserData::Load(StreamObject& r) { LoadFields(r, *this, kAbuseUserFields); }

std::string AbuseUserDataCollection::GetUserKey(int i) { return "AU_" + std::to_string(i); }

void AbuseUserDataCollection::Save(StreamObject& w) {
  if (!Users) Users.emplace();
  SaveList(w, 1, "AU_", Users);
}

void AbuseUserDataCollection::Load(StreamObject& r) { Users = LoadList<AbuseUserData>(r, 1, "AU_"); }

constexpr std::tuple kErrorFields{
    Field(1, &ErrorData::Id),
    Field(2, &ErrorData::AppId),
    Field(3, &ErrorData::UserId),
    Field(4, &ErrorData::Type),
    Field(5, &ErrorData::Condition),
    Field(6, &ErrorData::Stacktrace),
    Field(7, &ErrorData::Device),
    Field(8, &ErrorData::Version)};

void ErrorData::Save(StreamObject& w) { SaveFields(w, *this, kErrorFields); }
void ErrorData::Load(StreamObject& r) { LoadFields(r, *this, kErrorFields); }

std::string ErrorDataCollection::GetPurchaseKey(int i) { return "PD_" + std::to_string(i); }

void ErrorDataCollection::Save(StreamObject& w) {
  if (!Errors) Errors.emplace();
  SaveList(w, 1, "PD_", Errors);
}

void ErrorDataCollection::Load(StreamObject& r) { Errors = LoadList<ErrorData>(r, 1, "PD_"); }

}  // namespace Quorv::Service
