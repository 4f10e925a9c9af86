// The dialog creating or editing a category: its title, trimmed and required, and its colour
// in hex without alpha.

import { zodResolver } from "@hookform/resolvers/zod";
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { Controller, useForm, useWatch } from "react-hook-form";
import { z } from "zod";
import { ColorPicker, ColorPickerArea, ColorPickerContent, ColorPickerHueSlider, ColorPickerInput, ColorPickerTrigger } from "../../kit/colour/ColorPicker";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { Label } from "../../kit/ui/label";
import { serverMessage } from "../shared/serverMessage";
import { saveCategory, type CategoryFields, type ModelCategory } from "./categoriesApi";

export const DEFAULT_CATEGORY_COLOR = "#5a1880";
const HEX_COLOR = /^#[0-9a-f]{6}$/i;

const schema = z.object({
  name: z.string().trim().min(1).max(255),
  color: z.string(),
});

/** The dialog's target: a new category, or the one edited. */
export type CategoryTarget = { mode: "create" } | { mode: "edit"; category: ModelCategory };

function initialFields(target: CategoryTarget): CategoryFields {
  if (target.mode === "create") return { name: "", color: DEFAULT_CATEGORY_COLOR };
  const { name, color } = target.category;
  return { name, color: color && HEX_COLOR.test(color) ? color : DEFAULT_CATEGORY_COLOR };
}

function CategoryForm({ target, onClose }: { target: CategoryTarget; onClose: () => void }) {
  const queryClient = useQueryClient();
  const editing = target.mode === "edit";
  const { register, control, handleSubmit } = useForm<CategoryFields>({ resolver: zodResolver(schema), defaultValues: initialFields(target) });
  const save = useMutation({
    mutationFn: (fields: CategoryFields) => saveCategory(queryClient, fields, editing ? target.category.id : undefined),
    onSuccess: () => {
      toast.success(editing ? "Categoria atualizada" : "Categoria criada");
      onClose();
    },
    onError: (error) => void toast.error(serverMessage(error) ?? (editing ? "Erro ao atualizar categoria" : "Erro ao criar categoria")),
  });
  const blank = useWatch({ control, name: "name" }).trim() === "";

  return (
    <form className="flex flex-col gap-4" onSubmit={handleSubmit((fields) => save.mutate(fields))}>
      <DialogHeader>
        <DialogTitle>{editing ? "Editar categoria" : "Nova categoria"}</DialogTitle>
        <DialogDescription>{editing ? "Atualize título e cor da categoria." : "O slug é gerado automaticamente a partir do título."}</DialogDescription>
      </DialogHeader>
      <div className="flex flex-col gap-2">
        <Label htmlFor="category-name">Título</Label>
        <Input id="category-name" placeholder="Ex.: Vendas" maxLength={255} autoComplete="off" {...register("name")} />
      </div>
      <div className="flex flex-col gap-2">
        <Label htmlFor="category-color">Cor</Label>
        <Controller
          control={control}
          name="color"
          render={({ field }) => (
            <ColorPicker value={field.value} onValueChange={field.onChange}>
              <ColorPickerTrigger id="category-color" className="w-fit gap-2 font-mono">
                <span aria-hidden className="size-4 rounded-sm border" style={{ backgroundColor: field.value }} />
                {field.value}
              </ColorPickerTrigger>
              <ColorPickerContent>
                <ColorPickerArea />
                <ColorPickerHueSlider />
                <ColorPickerInput />
              </ColorPickerContent>
            </ColorPicker>
          )}
        />
      </div>
      <DialogFooter>
        <Button type="button" variant="outline" disabled={save.isPending} onClick={onClose}>
          Cancelar
        </Button>
        <Button type="submit" disabled={blank || save.isPending}>
          {editing ? "Salvar" : "Criar"}
        </Button>
      </DialogFooter>
    </form>
  );
}

export function CategoryDialog({ target, onClose }: { target: CategoryTarget | null; onClose: () => void }) {
  return (
    <Dialog open={target !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent>{target && <CategoryForm key={target.mode === "edit" ? target.category.id : "new"} target={target} onClose={onClose} />}</DialogContent>
    </Dialog>
  );
}
