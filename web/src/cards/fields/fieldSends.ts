// The queued custom-field ops of a card: a value, the people of a people field, the votes
// of a poll, the labels of a label field.

import type { Id } from "../cardRequestRules";
import { list, type Send } from "../data/cardSend";
import { assignPeople, setLabels, unassignPerson, votePoll, writeFieldValue } from "./fieldApi";

export const FIELD_SENDS: Record<string, Send> = {
  "input-value": async (p, cardId) =>
    writeFieldValue({
      content: p.content as string,
      option_select_id: p.optionSelectId as Id | null | undefined,
      input_card_id: p.inputCardId as Id,
      card_id: await cardId(),
      content_id: p.contentId as Id | null | undefined,
      relation_card_id: p.relationCardId as Id | null | undefined,
      relation_environment_id: p.relationEnvironmentId as Id | null | undefined,
      currency_code: p.currencyCode as string | null | undefined,
      country_code: p.countryCode as string | null | undefined,
    }),
  "people-assign": async (p, cardId) => assignPeople(p.inputCardId as Id, await cardId(), list(p.userIds) as Id[]),
  "people-unassign": async (p, cardId) => unassignPerson(p.inputCardId as Id, await cardId(), p.userId as Id),
  "poll-vote": async (p, cardId) => votePoll(p.inputCardId as Id, await cardId(), list(p.optionSelectIds) as Id[]),
  "label-set": async (p, cardId) => setLabels(p.inputCardId as Id, await cardId(), list(p.optionSelectIds) as Id[]),
};
