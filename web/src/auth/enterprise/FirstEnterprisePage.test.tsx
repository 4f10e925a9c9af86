import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it } from "vitest";
import { toast } from "../../kit/toast";
import { answerApi, type ApiAnswer } from "../../test/apiAnswers";
import { landedOn, renderPage, SESSION_ROUTES, storeSession } from "../authTestFrame";
import FirstEnterprisePage from "./FirstEnterprisePage";

const CREATED = { id: 12, uuid: "7d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", name: "Padaria" };

afterEach(() => toast.dismiss());

async function createEnterprise(answer: ApiAnswer) {
  storeSession();
  const calls = answerApi({ ...SESSION_ROUTES, "POST /enterprise": answer });
  renderPage(<FirstEnterprisePage />, "/onboarding/enterprise", "/onboarding/enterprise");
  const user = userEvent.setup();
  await user.type(screen.getByLabelText("Nome da empresa"), " Padaria ");
  await user.type(screen.getByLabelText("Descrição"), "Pães");
  await user.click(screen.getByRole("button", { name: "Cadastrar empresa" }));
  return { calls, user };
}

describe("the first enterprise", () => {
  it("creates it with the user and empty extras, stores it and opens it", async () => {
    const { calls } = await createEnterprise(() => HttpResponse.json({ enterprise: CREATED }, { status: 201 }));
    expect(await landedOn()).toBe(`/c/${CREATED.uuid}`);
    expect(screen.getByText("Empresa cadastrada com sucesso!")).toBeInTheDocument();
    const creation = calls.find((call) => call.path === "/enterprise");
    expect(creation?.body).toEqual({ name: "Padaria", user_id: 1, description: "Pães", photo: "", links: "" });
    expect(creation?.credentials).toBe("include");
    expect(JSON.parse(window.sessionStorage.getItem("selectedEnterprise") ?? "null")).toEqual(CREATED);
    expect(document.title).not.toBe("Cadastrar empresa | Oxel");
  });

  it("goes home when the answer has no uuid", async () => {
    await createEnterprise(() => HttpResponse.json({ id: 12, name: "Padaria" }));
    expect(await landedOn()).toBe("/");
  });

  it("says something went wrong on a refusal and stays, with the title and the way home", async () => {
    const { user } = await createEnterprise(() => HttpResponse.json({ message: "no" }, { status: 500 }));
    expect(await screen.findByText("Algo deu errado. Tente novamente mais tarde.")).toBeInTheDocument();
    expect(document.title).toBe("Cadastrar empresa | Oxel");
    expect(screen.getByText("Você ainda não tem empresa")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await landedOn()).toBe("/");
  });
});
