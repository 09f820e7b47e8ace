/*
 * Copies the webhook address from the current settings when the component is created, and
 * registers its text and button operation by name.
 */
#include "devtools/VQLogSendToJandi.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"

REGISTER_COMPONENT(VQLogSendToJandi);

void VQLogSendToJandi::Describe(Fields<VQLogSendToJandi>& f)
{
    f.Field("LogString", &VQLogSendToJandi::LogString);
    f.Operation("OnPressSendToJandi", &VQLogSendToJandi::OnPressSendToJandi);
}

void VQLogSendToJandi::OnCreate()
{
    url = Settings::Current().messengerWebhookUrl;
}
