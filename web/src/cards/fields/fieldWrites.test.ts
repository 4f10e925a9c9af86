import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { queryClient } from "../../core/query/queryClient";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { runQueue } from "../../offline/queue/runQueue";
import { answerApi } from "../../test/apiAnswers";
import { setInputValueViaQueue, type FieldValueChange } from "./fieldWrites";

beforeEach(async () => {
  await clearOfflineStore();
  queryClient.clear();
});

afterEach(() => runQueue());

describe("writing a field value", () => {
  it.each<[string, FieldValueChange, Record<string, unknown>]>([
    [
      "a new text",
      { cardId: "7", inputCardId: 2, content: "olá" },
      { content: "olá", input_card_id: 2, card_id: 7, currency_code: null, country_code: null },
    ],
    [
      "a relation",
      { cardId: 7, inputCardId: 3, content: "null", contentId: 6, relationCardId: 40, relationEnvironmentId: 9 },
      { content: "null", input_card_id: 3, card_id: 7, content_id: 6, relation_card_id: 40, relation_environment_id: 9, currency_code: null, country_code: null },
    ],
    [
      "an amount with its currency and country",
      { cardId: 7, inputCardId: 4, content: "1250", optionSelectId: null, contentId: 0, currencyCode: "BRL", countryCode: "BR" },
      { content: "1250", option_select_id: null, input_card_id: 4, card_id: 7, content_id: 0, currency_code: "BRL", country_code: "BR" },
    ],
  ])("sends %s with the fields it names", async (_case, change, body) => {
    const calls = answerApi({ "PUT /inputs/add-content": () => HttpResponse.json({}) });
    await expect(setInputValueViaQueue(change)).resolves.toMatchObject({ status: "confirmed" });
    expect(calls.filter((call) => call.path === "/inputs/add-content").map((call) => call.body)).toEqual([body]);
  });
});
