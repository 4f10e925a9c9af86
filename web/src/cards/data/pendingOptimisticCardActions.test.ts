import { QueryClient } from "@tanstack/react-query";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { answerApi } from "../../test/apiAnswers";
import { subtaskListQuery, subtaskQueryKey } from "./pendingOptimisticCardActions";

describe("subtask list query", () => {
  it("keys every list of a card under its prefix, with the defaults", () => {
    expect(subtaskListQuery({ cardId: "12" }).queryKey).toEqual(["subtask", 12, "pending", "", "none", "sort_card", "", {}]);
    expect(subtaskListQuery({ cardId: 12, priorities: ["alta", "baixa"] }).queryKey.slice(0, 2)).toEqual(subtaskQueryKey(12));
    expect(subtaskQueryKey()).toEqual(["subtask"]);
    expect(subtaskListQuery({}).enabled).toBe(false);
  });

  it("reads pages from 1, fills the conclusion date and follows next_page_url", async () => {
    const calls = answerApi({
      "GET /card/12/subtask": ({ query }) =>
        HttpResponse.json({
          subtasks: {
            data: [{ id: 1, finished_at: "2024-05-01" }, { id: 2, date_conclusion: "2024-05-02", finished_at: "x" }],
            next_page_url: query.page === "1" ? "/next" : null,
          },
          total: 3,
        }),
    });
    const client = new QueryClient();
    const query = subtaskListQuery({ cardId: 12, step: "finish", sort: "desc", priorities: ["alta"] });

    const first = await client.fetchInfiniteQuery(query);
    expect(first.pages[0]).toEqual({
      data: [
        { id: 1, finished_at: "2024-05-01", date_conclusion: "2024-05-01" },
        { id: 2, date_conclusion: "2024-05-02", finished_at: "x" },
      ],
      nextPage: 2,
      total: 3,
    });
    expect(calls[0].query).toEqual({ step: "finish", page: "1", order: "desc", sortBy: "sort_card", priority: "alta" });
  });
});
