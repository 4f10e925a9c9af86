import { describe, expect, it } from "vitest";
import { answeredCard, cardOfAnswer } from "./cardOfAnswer";

describe("the card of a server answer", () => {
  const card = { id: 7, uuid: "u-7" };
  it.each([
    ["a wrapped card", { card, message: "ok" }, card, card],
    ["the card itself", card, null, card],
    ["a card that is not an object", { card: "7" }, null, { card: "7" }],
    ["a card list", { card: [card] }, null, { card: [card] }],
    ["a null card", { card: null }, null, { card: null }],
    ["no answer", undefined, null, undefined],
  ])("%s", (_case, answer, nested, read) => {
    expect(answeredCard(answer)).toEqual(nested);
    expect(cardOfAnswer(answer)).toEqual(read);
  });
});
