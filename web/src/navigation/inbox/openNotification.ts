// Opening an inbox item: where it leads (a WhatsApp conversation, a card, an environment or a
// chat) and, half a second later, its read mark. Its enterprise is looked up in the user's
// enterprise list, loaded first when it is not yet.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import { useTaskDetails } from "../../cards/TaskDetailsProvider";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { userEnterprisesQuery } from "../../core/enterprise/enterpriseQueries";
import type { EnterpriseMembership } from "../../core/enterprise/enterprisesApi";
import { cachedLookups, present } from "../../core/notifications/centre/lookups";
import { chatRoute, messageRoute, whatsappLeadRoute } from "../../core/notifications/centre/routes";
import { isWhatsappLead, type InboxNotification } from "../../core/notifications/inbox/inboxNotification";
import { useAuth } from "../../core/session/AuthProvider";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { toast } from "../../kit/toast";
import { itemEnterprise, type ItemEnterprise } from "./itemEnterprise";

export const OPEN_CARD_DELAY_MS = 100;
export const READ_MARK_DELAY_MS = 500;

/** Query parameters of an open card's inner views, dropped when another card opens in place. */
const CARD_VIEW_PARAMS = ["open_subtask", "tab", "relation_view", "relation_from_title"];

const segment = (value: string | number) => encodeURIComponent(String(value));

function cardKey(item: InboxNotification): string | number | null {
  return [item.card?.uuid, item.card?.id, item.card_id].find(present) ?? null;
}

/** The user's enterprise list: at once when cached, else once loaded; null when it cannot be loaded. */
function withMemberships(queryClient: QueryClient, userId: number | undefined, decide: (memberships: EnterpriseMembership[] | null) => void): void {
  if (userId === undefined) return decide(null);
  const query = userEnterprisesQuery(userId);
  const cached = queryClient.getQueryData(query.queryKey);
  if (cached) return decide(cached);
  queryClient.ensureQueryData(query).then(decide, () => decide(null));
}

/** Opens the item; `markRead` runs 500 ms later when the item is unread. */
export function useOpenNotification(): (item: InboxNotification, markRead: () => void) => void {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const userId = useAuth().user?.id;
  const current = useOptionalEnterpriseContext()?.enterprise ?? null;
  const currentUuid = current?.uuid ?? null;
  const navigate = useNavigate();
  const location = useAsRef(useLocation());
  const { openTask, closeTask } = useTaskDetails();

  const openCard = useCallback(
    (item: InboxNotification, { uuid: enterpriseUuid, foreign }: ItemEnterprise): boolean => {
      const key = cardKey(item);
      if (key === null) return false;
      if (foreign) {
        toast.error(t("error_opening_card", "Não foi possível abrir esta tarefa"));
      } else if (enterpriseUuid === currentUuid) {
        const { pathname, search } = location.current;
        const query = new URLSearchParams(search);
        query.set("open_task", String(key));
        for (const name of CARD_VIEW_PARAMS) query.delete(name);
        void navigate({ pathname, search: `?${query.toString()}` }, { replace: true });
        setTimeout(() => openTask(String(item.card?.uuid ?? key), item.card?.title), OPEN_CARD_DELAY_MS);
      } else if (item.environment?.uuid) {
        void navigate(`/c/${segment(enterpriseUuid)}/e/${segment(item.environment.uuid)}/k?task_id=${segment(key)}`);
      } else {
        toast.error(t("error_opening_card", "Não foi possível abrir esta tarefa"));
        void navigate(`/c/${segment(enterpriseUuid)}`);
      }
      return true;
    },
    [currentUuid, location, navigate, openTask, t],
  );

  const open = useCallback(
    (item: InboxNotification, markRead: () => void, memberships: EnterpriseMembership[] | null) => {
      const target = itemEnterprise(item.enterprise_id, current, memberships);
      if (!target) return;
      const enterpriseUuid = target.uuid;
      const lookups = userId === undefined ? null : cachedLookups(queryClient, userId);
      const environmentUuid = lookups?.environmentUuidOf(item.environment_id) ?? null;
      const whatsapp = isWhatsappLead(item) ? whatsappLeadRoute(item, enterpriseUuid, environmentUuid) : null;
      if (whatsapp || item.notification_type !== "card") closeTask();

      let opened = true;
      if (whatsapp) void navigate(whatsapp);
      else if (item.notification_type === "card") opened = openCard(item, target);
      else if (item.notification_type === "environment" && present(item.environment_id)) {
        const uuid = item.environment?.uuid ?? environmentUuid;
        if (uuid) void navigate(`/c/${segment(enterpriseUuid)}/e/${segment(uuid)}/k`);
      } else if (item.notification_type === "chat") {
        void navigate(messageRoute(chatRoute(enterpriseUuid, item.chat_id), item.context?.message_id) ?? `/c/${segment(enterpriseUuid)}/chat`);
      }
      if (opened && item.verified !== true) setTimeout(markRead, READ_MARK_DELAY_MS);
    },
    [userId, queryClient, current, closeTask, navigate, openCard],
  );

  return useCallback(
    (item, markRead) => withMemberships(queryClient, userId, (memberships) => open(item, markRead, memberships)),
    [queryClient, userId, open],
  );
}
