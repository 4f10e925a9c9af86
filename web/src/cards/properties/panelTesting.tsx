// Test frame of the properties panel: the task details opened on a card (the panel alone),
// with the environments' column lists answered, and the panel to query within.

import type { QueryClient } from "@tanstack/react-query";
import { act, screen, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { Environment } from "../../core/currentEnvironment/environment";
import type { AnswerTable, ApiCall } from "../../test/apiAnswers";
import type { Card } from "../cardRecords";
import { useShownCard } from "../taskDetails/useShownCard";
import { TaskPropertiesPanel } from "./TaskPropertiesPanel";
import { detailAnswer, renderTaskDetails, VENDAS } from "../taskDetails/taskDetailsTesting";

export const SHARING = {
  environment: [
    { id: 9, name: "Vendas", pipelines: [{ id: 91, name: "A fazer" }, { id: 92, name: "Feito" }] },
    { id: 10, name: "Suporte", pipelines: [{ id: 101, name: "Entrada" }] },
  ],
};

export const VIEWER: Environment = { ...VENDAS, user_permission: { role_environment: "view" } };

export const patchesOf = (calls: ApiCall[], cardId = 1) => calls.filter((call) => call.method === "PATCH" && call.path === `/card/${cardId}`).map((call) => call.body);

function ShownCardPanel() {
  const { detail } = useShownCard();
  return <TaskPropertiesPanel detail={detail} />;
}

export async function openPanel(card: Card, { routes = {}, environment = VENDAS, prepare }: { routes?: AnswerTable; environment?: Environment; prepare?: (client: QueryClient) => void } = {}) {
  const frame = renderTaskDetails({
    environment,
    routes: {
      [`GET /card/${card.uuid}`]: detailAnswer(card),
      "GET /environment/pipeline": () => HttpResponse.json(SHARING),
      ...routes,
    },
    children: <ShownCardPanel />,
  });
  prepare?.(frame.queryClient);
  act(() => frame.steering.details.openTask(card.uuid));
  const panel = await screen.findByRole("complementary", { name: "Informações" });
  await within(panel).findByText("Campos padrões");
  return { ...frame, panel: within(panel) };
}
