import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow } from "../../offline/rowStamps";
import { answerApi } from "../../test/apiAnswers";
import { usePipelineColumns } from "./usePipelineColumns";

beforeEach(async () => {
  await clearOfflineStore();
  await offlineDb.pipelines.bulkPut([fromServerRow({ id: 92, environment_id: 9, sort: 2, name: "Feito" }), fromServerRow({ id: 91, environment_id: 9, sort: 1, name: "A fazer" })]);
});

function columnsOf(answer: () => Response) {
  const calls = answerApi({ "GET /pipeline/get-all/9": answer });
  const client = new QueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return { calls, view: renderHook(() => usePipelineColumns(9), { wrapper }) };
}

describe("the columns a card may move to", () => {
  it("falls back to the offline store's columns when no answer comes", async () => {
    const { view } = columnsOf(() => HttpResponse.error());
    await waitFor(() => expect(view.result.current.data?.pipelines.map((column) => column.name)).toEqual(["A fazer", "Feito"]));
  });

  it("fails at once on a refusal, without retrying or reading the store", async () => {
    const { view, calls } = columnsOf(() => HttpResponse.json({ message: "Sem permissão." }, { status: 403 }));
    await waitFor(() => expect(view.result.current.isError).toBe(true));
    expect(calls).toHaveLength(1);
  });
});
