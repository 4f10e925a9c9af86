// A card's custom-field values written through the card queue: a value, the people of a
// people field, a poll vote and the labels of a label field.

import { cardFieldViaQueue } from "../data/cardActions";

type Id = number | string;

export interface FieldValueChange {
  cardId: Id;
  inputCardId: Id;
  content: string;
  optionSelectId?: Id | null;
  /** The value's id; 0 or none for a new value. */
  contentId?: Id | null;
  relationCardId?: Id | null;
  relationEnvironmentId?: Id | null;
  currencyCode?: string | null;
  countryCode?: string | null;
}

export const setInputValueViaQueue = (change: FieldValueChange) =>
  cardFieldViaQueue({
    op: "input-value",
    cardId: Number(change.cardId),
    inputCardId: change.inputCardId,
    content: change.content,
    optionSelectId: change.optionSelectId,
    contentId: change.contentId,
    relationCardId: change.relationCardId,
    relationEnvironmentId: change.relationEnvironmentId,
    currencyCode: change.currencyCode,
    countryCode: change.countryCode,
  });

export const assignPeopleViaQueue = (cardId: Id, inputCardId: Id, userIds: Id[]) => cardFieldViaQueue({ op: "people-assign", cardId, inputCardId, userIds });
export const unassignPersonViaQueue = (cardId: Id, inputCardId: Id, userId: Id) => cardFieldViaQueue({ op: "people-unassign", cardId, inputCardId, userId });
export const votePollViaQueue = (cardId: Id, inputCardId: Id, optionSelectIds: Id[]) => cardFieldViaQueue({ op: "poll-vote", cardId, inputCardId, optionSelectIds });
export const setLabelsViaQueue = (cardId: Id, inputCardId: Id, optionSelectIds: Id[]) => cardFieldViaQueue({ op: "label-set", cardId, inputCardId, optionSelectIds });
