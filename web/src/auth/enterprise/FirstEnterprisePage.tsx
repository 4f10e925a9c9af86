// "/onboarding/enterprise": a signed-in user without any enterprise creates the first one
// and opens it.

import { useState, type FormEvent } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import { SELECTED_ENTERPRISE_KEY } from "../../core/enterprise/EnterpriseContextProvider";
import { useCreateEnterprise } from "../../core/enterprise/enterpriseQueries";
import { useAuth } from "../../core/session/AuthProvider";
import { PageTitle } from "../../kit/page/PageTitle";
import { writeSession } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Field, FieldLabel } from "../../kit/ui/field";
import { Input } from "../../kit/ui/input";
import { Spinner } from "../../kit/ui/spinner";

export default function FirstEnterprisePage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { state } = useLocation();
  const { user } = useAuth();
  const create = useCreateEnterprise();
  const [name, setName] = useState("");
  const [description, setDescription] = useState("");

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!user || create.isPending) return;
    const isNew = (state as { is_new_enterprise?: unknown } | null)?.is_new_enterprise;
    try {
      const enterprise = await create.mutateAsync({
        name: name.trim(),
        user_id: user.id,
        description: description.trim(),
        photo: "",
        links: "",
        is_new_enterprise: typeof isNew === "boolean" ? isNew : undefined,
      });
      toast.success(t("company_registered_successfully", "Empresa cadastrada com sucesso!"));
      writeSession(SELECTED_ENTERPRISE_KEY, JSON.stringify(enterprise));
      void navigate(enterprise?.uuid ? `/c/${enterprise.uuid}` : "/", { replace: true });
    } catch {
      toast.error(t("something_went_wrong", "Algo deu errado. Tente novamente mais tarde."));
    }
  };

  return (
    <main className="mx-auto flex w-full max-w-md flex-col gap-6 p-6">
      <PageTitle title={`${t("register_company", "Cadastrar empresa")} | Oxel`} />
      <div className="flex flex-col gap-2">
        <h1 className="font-display text-2xl font-semibold">Você ainda não tem empresa</h1>
        <p className="text-sm text-muted-foreground">Para continuar no Oxel, crie sua primeira empresa.</p>
      </div>
      <form className="flex flex-col gap-4" onSubmit={(event) => void submit(event)}>
        <Field>
          <FieldLabel htmlFor="first-enterprise-name">{t("company_name", "Nome da empresa")}</FieldLabel>
          <Input id="first-enterprise-name" required value={name} onChange={(event) => setName(event.target.value)} />
        </Field>
        <Field>
          <FieldLabel htmlFor="first-enterprise-description">Descrição</FieldLabel>
          <Input id="first-enterprise-description" required value={description} onChange={(event) => setDescription(event.target.value)} />
        </Field>
        <Button type="submit" disabled={create.isPending}>
          {create.isPending && <Spinner aria-hidden />}
          {t("register_company", "Cadastrar empresa")}
        </Button>
        <Button type="button" variant="outline" onClick={() => void navigate("/")}>
          {t("try_again", "Tentar novamente")}
        </Button>
      </form>
    </main>
  );
}
