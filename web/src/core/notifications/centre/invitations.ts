// "user.invite.received": the invitation put first in the cached list and announced once.

import { translate } from "../../i18n/translate";
import { queryKeys } from "../../query/queryKeys";
import { announce, isDesktopAllowed, isQuiet, type AlertContext } from "./alertContext";
import { firstText, record, type Fields } from "./eventFields";
import { isRecord } from "../../../kit/isRecord";

const INVITATIONS_ROUTE = "/manage-enterprises";

const keyOf = (invitation: Fields) => firstText(invitation.invite_uuid, invitation.uuid);

/** Puts the invitation first in the cached list; false when the list holds it already. A list never loaded is marked stale instead. */
function addToCachedList(invitation: Fields, context: AlertContext): boolean {
  const queryKey = queryKeys.invites(context.user.id);
  const cached = context.queryClient.getQueryData<unknown>(queryKey);
  if (!Array.isArray(cached)) {
    void context.queryClient.invalidateQueries({ queryKey });
    return true;
  }
  const key = keyOf(invitation);
  if (key !== null && cached.some((held) => keyOf(record(held)) === key)) return false;
  context.queryClient.setQueryData(queryKey, [invitation, ...cached]);
  return true;
}

function invitationText(invitation: Fields): { title: string; message: string } {
  const name = firstText(invitation.enterprise_name) ?? translate("notifications.fallback_enterprise", "Empresa");
  const sender = firstText(invitation.sender_name) ?? translate("notifications.fallback_someone", "Alguém");
  return {
    title: translate("notifications.enterprise_invite.title", "Novo convite de empresa"),
    message: translate("notifications.enterprise_invite.message", "{{sender}} convidou você para a empresa: {{name}}", { name, sender }),
  };
}

export function handleInvitation(event: unknown, context: AlertContext): void {
  const outer = record(event);
  const invitation = isRecord(outer.data) ? record(outer.data) : outer;
  if (!addToCachedList(invitation, context)) return;
  if (isQuiet(context)) return;
  const { title, message } = invitationText(invitation);
  context.alerts.toast(title, {
    description: message,
    action: { label: translate("notifications.view_invites", "Ver convites"), onClick: () => context.alerts.openRoute(INVITATIONS_ROUTE) },
  });
  if (context.escalation) return;
  announce(context);
  if (isDesktopAllowed(context)) void context.alerts.showDesktopNotification(title, message, INVITATIONS_ROUTE);
}
