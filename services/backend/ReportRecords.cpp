#include "services/backend/ReportRecords.h"

#include "services/backend/RecordSupport.h"

namespace Quorv::Service {

using namespace Records;

void AbuseUserData::Save(StreamObject& w) {
  w.Set(1, Id);
  w.Set(2, Sender);
  w.Set(3, UserId);
  SaveEnum(w, 4, Reason);
  SaveEmptied(w, 5, Message);
}

void AbuseUserData::Load(StreamObject& r) {
  Id = r.GetInt32(1, 0);
  Sender = LoadText(r, 2);
  UserId = LoadText(r, 3);
  Reason = LoadEnum<AbuseType>(r, 4);
  Message = LoadText(r, 5);
}

std::string AbuseUserDataCollection::GetUserKey(int i) { return "AU_" + std::to_string(i); }

void AbuseUserDataCollection::Save(StreamObject& w) {
  if (!Users) Users.emplace();
  SaveList(w, 1, "AU_", Users);
}

void AbuseUserDataCollection::Load(StreamObject& r) { Users = LoadList<AbuseUserData>(r, 1, "AU_"); }

void ErrorData::Save(StreamObject& w) {
  w.Set(1, Id);
  w.Set(2, AppId);
  w.Set(3, UserId);
  w.Set(4, Type);
  w.Set(5, Condition);
  w.Set(6, Stacktrace);
  w.Set(7, Device);
  w.Set(8, Version);
}

void ErrorData::Load(StreamObject& r) {
  Id = r.GetInt32(1, 0);
  AppId = LoadText(r, 2);
  UserId = LoadText(r, 3);
  Type = r.GetByte(4, 0);
  Condition = LoadText(r, 5);
  Stacktrace = LoadText(r, 6);
  Device = LoadText(r, 7);
  Version = r.GetInt32(8, 0);
}

std::string ErrorDataCollection::GetPurchaseKey(int i) { return "PD_" + std::to_string(i); }

void ErrorDataCollection::Save(StreamObject& w) {
  if (!Errors) Errors.emplace();
  SaveList(w, 1, "PD_", Errors);
}

void ErrorDataCollection::Load(StreamObject& r) { Errors = LoadList<ErrorData>(r, 1, "PD_"); }

}  // namespace Quorv::Service
