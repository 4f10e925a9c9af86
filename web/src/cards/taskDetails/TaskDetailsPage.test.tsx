import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { Route, Routes } from "react-router";
import { describe, expect, it } from "vitest";
import { TaskPage } from "./TaskDetailsPage";
import { ACME, renderTaskDetails, uuidOf } from "./taskDetailsTesting";

const OFFLINE_TEXT = /Fique online um instante/;

function openPage(answer: () => Response) {
  const uuid = uuidOf(7);
  return renderTaskDetails({
    path: `/c/${ACME.uuid}/t/${uuid}/card`,
    routes: { [`GET /card/${uuid}`]: answer },
    children: (
      <Routes>
        <Route path="/c/:enterprise_id/t/:task_id/card" element={<TaskPage />} />
      </Routes>
    ),
  });
}

const notice = () => document.querySelector<HTMLElement>('[data-slot="task-refused"]');

async function shownNotice(): Promise<HTMLElement> {
  await waitFor(() => expect(notice()).not.toBeNull());
  return notice() as HTMLElement;
}

describe("the card's page of a card it cannot show", () => {
  it.each([
    ["not there", 404, "Tarefa não encontrada."],
    ["not the user's to see", 403, "Você não tem acesso a esta tarefa."],
  ])("says the card is %s when the service refuses it, not that the user is offline", async (_case, status, text) => {
    openPage(() => HttpResponse.json({ message: "no" }, { status }));
    const shown = within(await shownNotice());
    expect(shown.getByText(text)).toBeInTheDocument();
    expect(shown.getByRole("link", { name: "Voltar para home" })).toHaveAttribute("href", `/c/${ACME.uuid}`);
    expect(screen.queryByText(OFFLINE_TEXT)).toBeNull();
  });

  it("asks the user to get online when the card's detail got no answer", async () => {
    openPage(() => HttpResponse.error());
    expect(await screen.findByText(OFFLINE_TEXT)).toBeInTheDocument();
    expect(notice()).toBeNull();
  });
});
