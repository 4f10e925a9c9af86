import { describe, expect, it } from "vitest";
import { queryKeys } from "../../query/queryKeys";
import type { InboxNotification } from "../inbox/inboxNotification";
import { handleInboxItem, notificationKind } from "./inboxItems";
import { handleInvitation } from "./invitations";
import { handleRead, handleReadAll } from "./readStates";
import { ALWAYS_QUIET, CURRENT, OTHER, preferences, shown, testContext } from "./testing";

const ENVIRONMENT_UUID = "33333333-3333-4333-8333-333333333333";

const lead = (fields: Partial<InboxNotification> = {}, context: Record<string, unknown> = {}): InboxNotification => ({
  id: 40,
  card_id: 12,
  enterprise_id: CURRENT.id,
  environment_id: 6,
  context: { type: " whatsapp_lead_message ", title: "Carla", message: "Quero um orçamento", message_id: 900, ...context },
  ...fields,
});

const system = (fields: Partial<InboxNotification> = {}): InboxNotification => ({
  id: 50,
  notification_type: "card",
  enterprise_id: CURRENT.id,
  context: { type: "plan_changed_custom", title: "Plano alterado", message: "Seu plano mudou" },
  ...fields,
});

describe("notificationKind", () => {
  it.each<[Partial<InboxNotification>, string]>([
    [{ context: { type: " whatsapp_lead_message " } }, "whatsapp_lead"],
    [{ context: { type: " Comment_Mention " } }, "mention"],
    [{ notification_type: " CHAT " }, "chat_only"],
    [{ context: { type: "chat_mention" } }, "chat_only"],
    [{ notification_type: "card", context: { type: "card_due" } }, "system"],
  ])("%j is %s", (item, kind) => {
    expect(notificationKind({ id: 1, ...item })).toBe(kind);
  });
});

describe("inbox items", () => {
  it("counts and toasts a system item of the current enterprise once, and neither for another enterprise", () => {
    const context = testContext();
    handleInboxItem(system(), context);
    handleInboxItem({ ...system(), id: "50" }, context);
    handleInboxItem(system({ id: 51, enterprise_id: OTHER.id }), context);
    expect(context.alerts.toast.mock.calls).toEqual([["Plano alterado", { description: "Seu plano mudou" }]]);
    expect(context.alerts.raiseUnread).toHaveBeenCalledOnce();
    expect(context.alerts.refreshInbox).toHaveBeenCalledOnce();
  });

  it("counts a system item in do-not-disturb without a toast", () => {
    const context = testContext({ preferences: preferences({ dnd: ALWAYS_QUIET }) });
    handleInboxItem(system(), context);
    expect([context.alerts.raiseUnread.mock.calls.length, context.alerts.toast.mock.calls.length]).toEqual([1, 0]);
  });

  it("alerts a WhatsApp lead with the lead's name, its enterprise's name and the conversation's route", () => {
    const context = testContext();
    context.queryClient.setQueryData(queryKeys.folders(CURRENT.id), { environments: [{ id: 6, uuid: ENVIRONMENT_UUID, name: "Vendas" }] });
    handleInboxItem(lead(), context);
    handleInboxItem(lead({ id: 41, enterprise_id: OTHER.id, environment_id: 99 }, { title: null, name: null, contact_id: 77 }), context);
    expect(shown(context)).toEqual([
      [
        "WhatsApp · Carla",
        "Quero um orçamento",
        `/c/${CURRENT.uuid}/e/${ENVIRONMENT_UUID}/whatsapp/12?message_id=900`,
        null,
        { notificationId: 40, cardId: 12, enterpriseId: CURRENT.id },
      ],
      [
        "WhatsApp · Alguém · Outra",
        "Quero um orçamento",
        `/c/${OTHER.uuid}/whatsapp/77?message_id=900&env=99`,
        null,
        { notificationId: 41, cardId: 12, enterpriseId: OTHER.id },
      ],
    ]);
    expect(context.alerts.raiseUnread).toHaveBeenCalledOnce();
  });

  it("ignores a WhatsApp lead without a card and only refreshes for one the user does not want", () => {
    const context = testContext();
    handleInboxItem(lead({ card_id: null }), context);
    expect(context.alerts.refreshInbox).not.toHaveBeenCalled();
    const unwanted = testContext({ preferences: preferences({ notify_whatsapp_leads: false }) });
    handleInboxItem(lead(), unwanted);
    expect(unwanted.alerts.refreshInbox).toHaveBeenCalledOnce();
    expect([unwanted.alerts.raiseUnread, unwanted.alerts.playSound, unwanted.alerts.showDesktopNotification].map((spy) => spy.mock.calls.length)).toEqual([0, 0, 0]);
  });

  it.each([
    ["kept when it names an enterprise", "/c/x/card/1", "/c/x/card/1"],
    ["put under the item's enterprise", "card/1", `/c/${CURRENT.uuid}/card/1`],
    ["dropped without an enterprise uuid", "", null],
  ])("alerts a mention with its context's route %s", (_case, route, expected) => {
    const context = testContext();
    handleInboxItem({ id: 60, enterprise_id: CURRENT.id, context: { type: "card_mention", title: "Menção", message: "Bruno mencionou você", route } }, context);
    expect(shown(context).map(([, , shownRoute]) => shownRoute)).toEqual([expected]);
  });

  it("only refreshes for a chat item", () => {
    const context = testContext();
    handleInboxItem({ id: 61, notification_type: "chat", context: { type: "message_received" } }, context);
    expect([context.alerts.refreshInbox.mock.calls.length, shown(context).length]).toEqual([1, 0]);
  });
});

describe("read states", () => {
  it("remove the notifications of an item and its card, or of an enterprise with the counter reset", () => {
    const context = testContext();
    handleRead({ notification_id: 40, card_id: 12 }, context);
    handleReadAll({ enterprise_id: 1 }, context);
    expect(context.alerts.removeDesktopNotifications.mock.calls).toEqual([[{ notificationId: 40 }], [{ cardId: 12 }], [{ enterpriseId: 1 }]]);
    expect(context.alerts.refreshInbox).toHaveBeenCalledTimes(2);
    expect(context.alerts.resetUnread).toHaveBeenCalledOnce();
  });
});

describe("invitations", () => {
  const invitation = { invite_uuid: "inv-1", enterprise_name: "Beta", sender_name: "Bruno" };
  // The tables are not loaded here: the text for a table without the key.
  const message = "Bruno convidou você para a empresa: Beta";

  it("puts a new invitation first in the cached list and announces it once", () => {
    const context = testContext();
    const key = queryKeys.invites(5);
    context.queryClient.setQueryData(key, [{ uuid: "old" }]);
    handleInvitation({ data: invitation }, context);
    handleInvitation(invitation, context);
    expect(context.queryClient.getQueryData(key)).toEqual([invitation, { uuid: "old" }]);
    expect(context.alerts.toast.mock.calls).toEqual([
      ["Novo convite de empresa", { description: message, action: { label: "Ver convites", onClick: expect.any(Function) } }],
    ]);
    expect(shown(context)).toEqual([["Novo convite de empresa", message, "/manage-enterprises"]]);
    context.alerts.toast.mock.calls[0]?.[1].action.onClick();
    expect(context.alerts.openRoute).toHaveBeenCalledWith("/manage-enterprises");
  });

  it("marks a list never loaded stale instead of making a list of one, and still announces", () => {
    const context = testContext();
    const key = queryKeys.invites(5);
    handleInvitation(invitation, context);
    expect(context.queryClient.getQueryData(key)).toBeUndefined();
    expect(context.alerts.toast).toHaveBeenCalledOnce();
  });
});
